// Test-only helpers for playing career days before their missions exist: a mission stand-in that reports
// a win on the space key and a loss on Q once the day's mission has been launched, and the content beach
// scene with it on the main camera.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "tests/support/TestGame.h"

namespace sg {

class GameController;

class FixtureMission : public Component {
 public:
  void OnFrame() override;
};

// A mission stand-in that loses every attempt the moment it is launched.
class FixtureLosingMission : public Component {
 public:
  void OnFrame() override;
};

// Loads the content beach scene, under the name "Game" (so reloads find it again), with the save as it
// stands and a FixtureMission (or the stand-in type named `standIn`) on the location rig. With a `key`, every day of
// the cycle plays that key (by default a key no real mission answers to, so only the stand-in plays); empty: the
// scene's own list. Returns the scene's controller (null, with a test failure, when the scene did not load).
GameController* LoadBeach(TestGame& game, const std::string& key = "FixtureGame",
                          const std::string& standIn = "FixtureMission");

// Presses start until the day's mission is launched (twice on the menu, once when staged at once).
void LaunchDay(TestGame& game);

// Writes the progress of a player at the start of `day` who has finished the tutorial, on the menu.
void SeedCareer(TestGame& game, int day);

}  // namespace sg
