// Small location scenes for the townsperson's tests: a main camera whose GameController plays one mission
// key on day 1 (the menu waits: the tutorial is marked done), people built in the two layouts, and
// test-only stand-ins for what the missions give the people.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/people/PeopleHitMission.h"
#include "game/people/RescueRing.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg::people_test {

using fixture::Comp;
using fixture::Obj;
using fixture::Ref;
using fixture::SceneText;
using nlohmann::json;

// A camera mission that counts the people it hits (registered as "PeopleTestMission").
class PeopleTestMission : public Component, public PeopleHitMission {
 public:
  std::string key;
  Handle<SceneObject> PA;
  std::string body, face;
  int touches = 0;

  std::string_view HitMissionKey() const override { return key; }
  void TouchPeople() override { ++touches; }
  SceneObject* HitEffect() const override { return PA.Get(); }
  std::string PoopBodyTexture() const override { return body; }
  std::string PoopFaceTexture() const override { return face; }
};

// A thrown ring that remembers being reached (registered as "PeopleTestRing").
class PeopleTestRing : public Component, public RescueRing {
 public:
  int reached = 0;
  void ReachedPerson() override { ++reached; }
};

// The seagull's side of the drink mission: records when the person cues it (registered as
// "PeopleTestDrinkCue", with a method "ChangeText").
class PeopleTestDrinkCue : public Component {
 public:
  std::vector<double> cues;  // engine time of each ChangeText
  void ChangeText();
};

// An AnimationController declaring these flags (false) and "MoveSpeed" (0).
json Animator(const std::vector<std::string>& flags = {"Grounded", "Win", "Lose"});
// A person group named `name` with `count` children: "Base", "Model1" .. "Model<count-2>" (only Model1
// shown), "Stand"; each model carries `modelComponents` plus an Animator. With fewer than three children
// they are "Base" and "Model1" as far as they go.
json PersonGroup(std::string name, int count, json peopleFields = json::object(), json modelComponents = json::array());
// A single person tagged "People": its own Animator, a kinematic body with a box collider, child 0 "Model"
// (an Animator; its child 0 "Head", child 1 "Body" with a two-material SkinnedMeshRenderer).
json SinglePerson(std::string name, json peopleFields = json::object());
// The scene text: "Main Camera" with Camera, GameController playing `missionKey` and `cameraComponents`,
// the mission container, then `objects`.
std::string MissionScene(std::string_view missionKey, json objects, json cameraComponents = json::array());
// Marks the tutorial done, loads the scene and runs one frame (the people's start).
void Load(TestGame& game, const std::string& scene);

}  // namespace sg::people_test
