// Fixture scenes for the missions that work from the main camera (love, banana, fight), and for those on
// the seagull (crow chase, fly, boat: seagullComponents), built as JSON: the
// rig with the main camera carrying GameController (every day of the cycle plays one key, from one
// container "Games/<key>"), UIManager (for the praise popups) and the mission's component; the content
// seagull on a ground (carrying the mission's component instead, for a mission on the seagull); a canvas
// with the start button, the praise template and the mission's HUD prefab.
//
//   CameraMission love{"LoveGame", LoveComponent(), "LoveHud", {Obj("Variant0", ...)}};
//   game.LoadInline(CameraMissionScene(love));
//   LaunchMission(game);   // a new player: staged at once, then the press of start
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/MathTypes.h"
#include "engine/services/SaveKey.h"
#include "tests/support/TestHelpers.h"

namespace sg {

class TestGame;

namespace mission_test {

using nlohmann::json;

struct CameraMission {
  std::string key;                     // the mission key, "LoveGame"
  json component;                      // the mission's component entry, disabled; null for a mission on the seagull
  std::string hud;                     // the HUD prefab placed in "Canvas"
  json variants;                       // the children of "Games/<key>", one per scene variant
  json extraObjects = json::array();   // more root objects (markers, props)
  json hudOverrides = json::object();  // "overrides" of the HUD's placement
  json hudChildren = json::array();    // objects added to the HUD's root
  // The missions that move the seagull: their component goes on the seagull (then `component` may be
  // null), with the seagull's extra children (launchers, effects).
  json seagullComponents = json::array();
  json seagullChildren = json::array();
};

std::string CameraMissionScene(const CameraMission& mission);

// Presses start once the staged mission's first frames have run (a new player's mission is staged at once).
void LaunchMission(TestGame& game);

// A returning player on `day` with the main menu introduced and the mission's tutorial at `stage` under
// `tutoKey`; the day's mission is staged at once ("Retry" = 1).
void ReturningPlayer(TestGame& game, int day, const SaveKey& tutoKey, int stage);

// How many praise popups the canvas holds.
int PraiseCount(TestGame& game);

}  // namespace mission_test
}  // namespace sg
