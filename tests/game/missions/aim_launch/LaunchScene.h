// Fixture scenes for the launch missions' tests (throw-poop, save-people, cannon): a location in small,
// with the mission staged at once for a returning player, its HUD and world prefabs from the content, and
// the helpers that play it through input.
//
//   LaunchLayout layout{.key = "ThrowPoopGame", .mission = ThrowPoopComponent(), .hud = "ThrowPoopHud"};
//   layout.world = {Placed("ThrowPoopWorld", "ThrowPoopWorld", {0, 0, 0}), ...people...};
//   ASSERT_EQ(game.LoadInline(LaunchScene(layout)), "");
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/MathTypes.h"
#include "engine/services/SaveKey.h"
#include "tests/support/TestHelpers.h"

namespace sg {

class Joystick;
class SceneObject;
class TestGame;

namespace launch_test {

using nlohmann::json;

struct LaunchLayout {
  std::string key;             // the mission key, every day of the cycle
  json mission;                // the mission's component (disabled) for the main camera
  std::string hud;             // the HUD prefab placed on the canvas as "Canvas/<hud>"
  json world = json::array();  // children of the mission's one variant
  json extraObjects = json::array();
};

// The rig "Main Camera Rig" (SmoothFollow on the seagull, at (0, 10, -20)) with "Main Camera" carrying a
// Camera, GameController (the key on every day, the container "Missions" whose child 0 is "Variant0"
// holding `world`), UIManager (praise popups from "Canvas/Perfect") and the mission; the seagull
// "SeagullModel"; the canvas with the start button, the HUD and the popup template; "Trans"; the ground.
std::string LaunchScene(const LaunchLayout& layout);

// A returning player whose next load stages the day's mission at once ("Retry" = 1), with the mission's
// tutorial stage stored under tutoKey.
void ReturningPlayer(TestGame& game, const SaveKey& tutoKey, int tutoStage);

// Runs the first frame (the mission's start) and presses start.
void Start(TestGame& game);

// The praise popups on the canvas now.
int Popups(TestGame& game);
// The people whose target marker shows.
int MarkedPeople(TestGame& game);

// How far a point lies from a drawn line (points in world space): its distance to the nearest segment.
float GapToLine(Vec3 point, const std::vector<Vec3>& line);

// Presses the unseen joystick at its centre and lifts the finger a frame later: a release without a turn.
void TapStick(TestGame& game, const Joystick& stick);

}  // namespace launch_test
}  // namespace sg
