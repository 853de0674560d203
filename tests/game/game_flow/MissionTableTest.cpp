// Staging every row of the mission table on a small fixture built from the row's own markers: what each
// step says (world gravity, the seagull at its marker, the follow rig's settings and placement, the main
// camera, the mission's component switched on on the object that carries it) is what the scene shows
// after staging, the steps taken in the row's order; and the sort-items hook shows the staged variant's
// items. The rows themselves are the game's to choose: the test reads them, it does not write them again.
#include "game/game_flow/MissionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

const Vec3 kStartDistance{-1.54f, 1.44f, -3.15f};  // what every staging starts the follow offset at
const Vec3 kRigStart{0.0f, 5.0f, -10.0f};
const Vec3 kSeagullStart{-4.0f, 8.0f, 6.0f};
const Vec3 kCameraStart{0.0f, 0.5f, -1.0f};
const Vec3 kCameraStartAngles{12.0f, 0.0f, 0.0f};
const Vec3 kGravityStart{0.0f, -3.0f, 0.0f};  // none of the rows' values
constexpr float kRigSpeedStart = 3.0f;

// A placement: a world position with local angles (the angles matter only where a step copies them).
struct Place {
  Vec3 position{0.0f};
  Vec3 angles{0.0f};
  bool withAngles = false;
};

// What the scene should show once a row is staged, from its steps in order.
struct Staged {
  Vec3 gravity = kGravityStart;
  bool enabled = false;
  Place seagull{kSeagullStart};
  Place rig{kRigStart};
  Vec3 distance = kStartDistance;
  std::string target = "Seagull";
  float speed = kRigSpeedStart;
  bool followOn = true;
  Vec3 cameraPosition = kCameraStart;
  Vec3 cameraAngles = kCameraStartAngles;
};

// The names of the objects the row's steps look up: the fixture has one marker for each.
std::vector<std::string> MarkerNames(const MissionEntry& entry) {
  std::vector<std::string> names;
  for (const StageStep& step : entry.steps) {
    const bool named = step.kind == StageStep::SeagullAt || step.kind == StageStep::RigPositionOf ||
                       step.kind == StageStep::RigAt || step.kind == StageStep::FollowTarget;
    if (named && std::find(names.begin(), names.end(), step.name) == names.end()) names.emplace_back(step.name);
  }
  return names;
}

Vec3 MarkerPosition(size_t i) { return {3.0f * i + 1.0f, 2.0f + i, -2.0f * i}; }
Vec3 MarkerAngles(size_t i) { return {10.0f + i, 15.0f * i + 5.0f, 0.0f}; }

Place MarkerPlace(const std::vector<std::string>& markers, std::string_view name, bool withAngles) {
  const size_t i = std::find(markers.begin(), markers.end(), name) - markers.begin();
  return {MarkerPosition(i), MarkerAngles(i), withAngles};
}

Staged Expected(const MissionEntry& entry) {
  const std::vector<std::string> markers = MarkerNames(entry);
  Staged s;
  for (const StageStep& step : entry.steps) {
    switch (step.kind) {
      case StageStep::Gravity:
        s.gravity = step.value;
        break;
      case StageStep::EnableMission:
        s.enabled = true;
        break;
      case StageStep::SeagullAt:
        s.seagull = MarkerPlace(markers, step.name, true);
        break;
      case StageStep::RigPosition:
        s.rig = {step.value};
        break;
      case StageStep::RigPositionOf:
        s.rig = MarkerPlace(markers, step.name, false);
        break;
      case StageStep::FollowDistance:
        s.distance = step.value;
        break;
      case StageStep::FollowTarget:
        s.target = step.name;
        break;
      case StageStep::FollowSpeed:
        s.speed = step.value.x;
        break;
      case StageStep::FollowOff:
        s.followOn = false;
        break;
      case StageStep::RigAt:
        s.rig = MarkerPlace(markers, step.name, true);
        break;
      case StageStep::CameraPosition:
        s.cameraPosition = step.value;
        break;
      case StageStep::CameraAngles:
        s.cameraAngles = step.value;
        break;
      case StageStep::MissionHook:
        break;  // the mission's own: the sort-items case below
    }
  }
  return s;
}

json Object(const std::string& name, Vec3 position, json components = json::array(), json children = json::array()) {
  return {{"name", name},
          {"position", {position.x, position.y, position.z}},
          {"components", components},
          {"children", children}};
}

// The sort-items mission's variants, five hidden items each, for its hook to show.
json SortItemVariants() {
  json variants = json::array();
  for (int kind = 0; kind < 3; ++kind) {
    json items = json::array();
    for (int i = 0; i < 5; ++i) items.push_back({{"name", "Item" + std::to_string(i)}, {"active", false}});
    variants.push_back(Object("Kind" + std::to_string(kind), Vec3(0.0f), json::array(), items));
  }
  return Object("SortItemsGame", Vec3(0.0f), json::array(), variants);
}

// The row's mission on its holder (switched off, as scenes keep them), a controller whose one day is the
// row's key with a container of three variants, the markers the row names, and the sort items.
std::string StagingScene(const MissionEntry& entry) {
  const json mission = {{"type", std::string(entry.component)}, {"enabled", false}};
  json cameraComponents = {
      {{"type", "Camera"}},
      {{"type", "GameController"},
       {"fields",
        {{"miniGames", {std::string(entry.key)}}, {"Games", {{{"ref", "Box"}}}}, {"Player", {{"ref", "Seagull"}}}}}}};
  if (!entry.onSeagull) cameraComponents.push_back(mission);
  json camera = Object("Cam", kCameraStart, cameraComponents);
  camera["tag"] = "MainCamera";
  camera["rotation"] = {kCameraStartAngles.x, kCameraStartAngles.y, kCameraStartAngles.z};
  const json follow = {{"type", "SmoothFollow"},
                       {"fields", {{"Target", {{"ref", "Seagull"}}}, {"speed", kRigSpeedStart}}}};
  json rig = Object("Rig", kRigStart, {follow}, {camera});
  json seagull = Object("Seagull", kSeagullStart, entry.onSeagull ? json{mission} : json::array());
  json variant = {{"name", "V"}, {"active", false}};
  json box = Object("Box", Vec3(0.0f), json::array(), {variant, variant, variant});
  box["active"] = false;
  json objects = {rig, seagull, box, SortItemVariants()};
  const std::vector<std::string> markers = MarkerNames(entry);
  for (size_t i = 0; i < markers.size(); ++i) {
    json marker = Object(markers[i], MarkerPosition(i));
    const Vec3 a = MarkerAngles(i);
    marker["rotation"] = {a.x, a.y, a.z};
    objects.push_back(marker);
  }
  return json{{"objects", objects}}.dump();
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_LT(glm::length(actual - expected), 1e-3f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Euler angles compared on the circle: the getters give 0..360.
void ExpectAngles(Vec3 actual, Vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    const float d = std::remainder(actual[i] - expected[i], 360.0f);
    EXPECT_LT(std::abs(d), 1e-2f) << what << " angle " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

void ExpectPlace(const SceneObject& object, const Place& place, const std::string& what) {
  ExpectNear(object.transform.Position(), place.position, what);
  if (place.withAngles) ExpectAngles(object.transform.LocalEulerAngles(), place.angles, what);
}

void ExpectSortItems(TestGame& game, int kind) {
  SceneObject* sort = game.Find("SortItemsGame");
  ASSERT_NE(sort, nullptr);
  for (int k = 0; k < sort->ChildCount(); ++k)
    for (int i = 0; i < sort->Child(k)->ChildCount(); ++i)
      EXPECT_EQ(sort->Child(k)->Child(i)->ActiveSelf(), k == kind && i < 4) << "kind " << k << " item " << i;
}

void ExpectStaged(TestGame& game, const MissionEntry& entry, GameController& controller) {
  const Staged s = Expected(entry);
  EXPECT_EQ(Gravity(game.engine), s.gravity);
  SceneObject* seagull = game.Find("Seagull");
  ExpectPlace(*seagull, s.seagull, "seagull");

  SmoothFollow* rig = SmoothFollow::MainRig(game.engine);
  ASSERT_NE(rig, nullptr);
  ExpectNear(rig->defaultDistance, s.distance, "defaultDistance");
  EXPECT_EQ(rig->Target.Get(), game.Find(s.target));
  EXPECT_EQ(rig->speed, s.speed);
  EXPECT_EQ(rig->Enabled(), s.followOn);
  ExpectPlace(rig->Object(), s.rig, "rig");

  SceneObject& camera = controller.Object();
  ExpectNear(camera.transform.localPosition, s.cameraPosition, "camera");
  ExpectAngles(camera.transform.LocalEulerAngles(), s.cameraAngles, "camera");
  if (entry.key == "SortItemsGame") ExpectSortItems(game, controller.kind);

  Component* mission = ComponentNamed(entry.onSeagull ? seagull : &camera, entry.component);
  ASSERT_NE(mission, nullptr) << entry.component;
  EXPECT_EQ(mission->Enabled(), s.enabled) << entry.component;
}

TEST(MissionTableTest, EveryRowStagesItsMissionInAScene) {
  for (std::string_view key : MissionKeys()) {
    const MissionEntry& entry = *FindMission(key);
    SCOPED_TRACE(std::string(key));
    ASSERT_NE(TypeRegistry::Instance().Find(entry.component), nullptr) << "no component " << entry.component;
    TestGame game;
    SetGravity(game.engine, kGravityStart);
    SeedCareer(game, 1);                                     // on the menu: staging waits for the transition
    game.save.SetInt(save_keys::VariantCounter(0, key), 1);  // the second of the three variants
    ASSERT_EQ(game.LoadInline(StagingScene(entry)), "");
    GameController* controller = GameController::Of(game.engine);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->miniGame, key);
    ASSERT_EQ(controller->kind, 1);
    controller->StartDetect();  // as the start transition's StartMiniGame does
    ExpectStaged(game, entry, *controller);
  }
}

// A mission's own staging step is called by name: a name its component does not register would stage
// nothing, silently.
TEST(MissionTableTest, EveryHookStepNamesAMethodItsMissionRegisters) {
  int hooks = 0;
  for (std::string_view key : MissionKeys()) {
    const MissionEntry& entry = *FindMission(key);
    for (const StageStep& step : entry.steps) {
      if (step.kind != StageStep::MissionHook) continue;
      ++hooks;
      const TypeInfo* type = TypeRegistry::Instance().Find(entry.component);
      ASSERT_NE(type, nullptr) << key;
      EXPECT_NE(type->FindMethod(step.name), nullptr) << key << ": " << step.name;
    }
  }
  EXPECT_GT(hooks, 0) << "the sort-items mission shows its items through its hook";
}

}  // namespace
}  // namespace sg
