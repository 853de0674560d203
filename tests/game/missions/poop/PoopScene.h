// Fixture scenes for the poop mission's tests, built as JSON: the main camera (GameController, PoopGame)
// under its rig, a seagull carrying SeagullCharacter and the poop holder, townspeople, the screen
// transition "Trans", a fail screen with its retry button, the mission's prefabs PoopWorld and PoopHud,
// and the helpers that play the mission through input.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/MathTypes.h"
#include "tests/support/TestHelpers.h"

namespace sg {

class SceneObject;
class TestGame;

namespace poop_test {

using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;
using fixture::SceneText;
using fixture::UiElement;
using nlohmann::json;

struct PersonPlace {
  Vec3 position{0.0f};
  bool flat = false;
};

// A person as the poop and cannon missions expect one: tag "People", layer 11, a kinematic body with a
// trigger capsule 1.8 tall, an AnimationController whose trigger "Win" plays the state "Cheer", a
// PeopleScript, and the two-material SkinnedMeshRenderer at child 1.
json Person(const std::string& name, const PersonPlace& layout);

// The seagull "SeagullModel": body, collider, animator and a disabled SeagullCharacter; children PoopO
// (child 1 holds the poop), Poop, Vent and PA (the push burst).
json Seagull(Vec3 position, float takeoffTime);

// The rig "Main Camera Rig" following the seagull, with "Main Camera" carrying GameController (one
// "PoopGame" entry per day of the cycle, all in the container "PoopContainer", and the seagull as Player),
// the given components and a disabled AnimationController (the push shake).
json CameraRig(json cameraComponents);

// A small falling poop "FallPoop" for component tests: body, JoystickPlayerExample (speed 0.05, radius 2,
// the templates "EndCamera", "PoopExplode", "PoopExplodeSprite" of the scene; no joystick when its path is
// empty), child 0 "Model" with a
// sphere collider, child 1 "Rig" (SmoothFollow, speed 0) whose child 1 is "SpeedLines".
json FallingPoop(Vec3 position, bool gravity, const std::string& target, const std::string& joystick);

// The PoopGame component wired to the prefabs' objects.
json PoopGameComponent();

struct MissionLayout {
  std::vector<PersonPlace> people;  // Person0, Person1, ... in this order (the order of CurrPeople)
  float needleHeight = 0.0f;        // the start gauge's needle, frozen there when needleFrozen
  bool needleFrozen = false;
  float takeoffTime = 1.5f;
  json extraObjects = json::array();  // more root objects
};

// The row of people the mission tests use: ten people ahead of the perch, the eighth (the tutorial's
// target) near the seagull's path.
std::vector<PersonPlace> SquarePeople();

// The whole mission: the rig, the seagull, the people, the prefabs, the canvas with the start button and
// the fail screen, "Trans", the ground and the post-processing volume.
std::string MissionScene(const MissionLayout& layout);

// A returning player on `day` with the menu introduced ("TutoMenu" = 1) and the poop tutorial at step
// tutoPoop. With startAtOnce ("Retry" = 1) the day's mission is staged at once, else the menu waits.
// (A fresh save is a new player on day 1: the mission is staged at once and its tutorial runs.)
void ReturningPlayer(TestGame& game, int day, int tutoPoop, bool startAtOnce = true);

// The start button's screen point once the mission is staged (it sits at (0, -671) from the centre).
Vec2 StartButtonPoint();
// A screen point for taps that lands on nothing but the screen.
Vec2 OpenSky();

// Holds the finger down until the poop is released (or `timeout` seconds pass); true when released.
bool PushUntilReleased(TestGame& game, double timeout);
// Steers the falling poop toward the object through the on-screen joystick until steering ends (the
// "PoopDetect" trigger shows "EndCamera") or `timeout` passes; the finger is lifted at the end.
void SteerToward(TestGame& game, const SceneObject& target, double timeout);

}  // namespace poop_test
}  // namespace sg
