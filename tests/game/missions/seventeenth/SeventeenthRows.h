// The seventeenth mission's rows, the only places it is named outside its own component: its row of the
// mission table, and its key and container in a location's day list (the content beach's, so the rest of
// the career around it is the game's own).
#pragma once

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "game/game_flow/MissionTable.h"

namespace sg {

class GameController;
class TestGame;

inline constexpr const char* kSeventeenthKey = "SeventeenthGame";
// The seagull's marker in the mission's one variant, and where it stands in the scene.
inline constexpr const char* kSeventeenthMarker = "SeventeenthPlayerPos";
inline const Vec3 kSeventeenthMarkerAt{6.0f, 3.0f, 12.0f};

// Carried by the main camera, launched by StartLevel, a lost attempt reloads the scene; staged like the
// ground missions: switched on, gravity -10, the seagull at its marker.
MissionEntry SeventeenthRow();

// Holds the row in the mission table while it lives, so that no other test sees a seventeenth mission.
class SeventeenthInTable {
 public:
  SeventeenthInTable();
  ~SeventeenthInTable();
  SeventeenthInTable(const SeventeenthInTable&) = delete;
  SeventeenthInTable& operator=(const SeventeenthInTable&) = delete;
};

// The content beach's day list as it ships: its keys, and the scene path of each key's container.
struct DayList {
  std::vector<std::string> keys;
  std::vector<std::string> containers;
};
DayList BeachDayList();

// Loads the content beach under the name "Game" (so the day's reload finds it again) with the save as it
// stands and the mission's key and container after `beach`'s, then puts the mission's component on the main
// camera, switched off as scenes keep missions. Returns the controller; null, with a test failure, when the
// scene did not load.
// NOTE: the component comes after the scene's creation (a placed prefab takes components on its root only),
// so a day staged at once at creation ("Retry" 1, a new player) finds no component: load it on the menu.
GameController* LoadBeachWithSeventeenth(TestGame& game, const DayList& beach);

}  // namespace sg
