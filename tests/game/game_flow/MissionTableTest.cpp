// Staging every mission key on a small fixture: the world gravity, the seagull at its marker, the follow
// rig's settings and placement, the main camera, and the mission's component switched on on the object
// that carries it. The expected rows are the game's staging table written out here, not read from the code.
#include "game/game_flow/MissionTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/seagull/SmoothFollow.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

enum class Holder { Camera, Seagull };
enum class Rig { Stays, AtMarker, AtPosition, AtPositionOf };

const Vec3 kStartDistance{-1.54f, 1.44f, -3.15f};  // what every staging starts the follow offset at

struct Row {
  std::string key;
  std::string component;
  Holder holder;
  float gravity;
  std::string seagullMarker;  // empty: the seagull stays where it is
  Vec3 distance = kStartDistance;
  std::string target{};       // empty: the rig keeps its target
  Rig rig = Rig::Stays;
  std::string rigMarker{};    // for AtMarker and AtPositionOf
  Vec3 rigPosition{0.0f};     // for AtPosition
  bool followOn = true;
  float speed = 3.0f;         // the fixture rig's own speed
  std::optional<Vec3> cameraPosition{};
  std::optional<Vec3> cameraAngles{};
  bool sortItems = false;
};

Row R(std::string key, std::string component, Holder holder, float gravity, std::string marker = "") {
  return Row{.key = std::move(key), .component = std::move(component), .holder = holder, .gravity = gravity,
             .seagullMarker = std::move(marker)};
}

Row Parked(Row row, std::string rigMarker) {
  row.followOn = false;
  row.rig = Rig::AtMarker;
  row.rigMarker = std::move(rigMarker);
  return row;
}

Row Followed(Row row, Vec3 distance, std::string target) {
  row.distance = distance;
  row.target = std::move(target);
  return row;
}

std::vector<Row> StagingTable() {
  using enum Holder;
  Row drink = Followed(R("DrinkGame", "DrinkGame", Seagull, -10, "DrinkPlayerPos"), {2.52f, 1.44f, -1.43f}, "DrinkPos");
  drink.rig = Rig::AtPosition;
  drink.rigPosition = {9.0f, 42.0f, 80.0f};
  drink.cameraPosition = Vec3(-0.15f, 0.35f, 0.24f);
  drink.cameraAngles = Vec3(-9.0f, 0.0f, 0.0f);
  Row love = Followed(R("LoveGame", "LoveGame", Camera, -1, "LovePlayerPos"), {2.52f, 1.44f, -1.43f}, "LovePos");
  love.cameraAngles = Vec3(-9.0f, 0.0f, 0.0f);
  Row banana =
      Followed(R("BananaGame", "BananaGame", Camera, -10, "BananaPlayerPos"), {4.43f, 1.44f, -1.53f}, "BananaPos");
  banana.rig = Rig::AtPositionOf;
  banana.rigMarker = "BananaPlayerPos";
  Row sort = Parked(R("SortItemsGame", "SortItemsGame", Camera, -10, "SortItemsPlayerPos"), "SortItemsCamPos");
  sort.sortItems = true;
  Row escape = R("EscapeGame", "EscapeGame", Seagull, -10, "EscapePlayerPos");
  escape.target = "EscapeGamePos";
  escape.speed = 10.0f;
  return {
      R("PoopGame", "PoopGame", Camera, -1, "PoopPlayerPos"),
      R("StealGame", "MoveOnPathScript", Seagull, -10, "StealPlayerPos"),
      drink,
      R("FlyGame", "FlyGame", Seagull, -1),
      R("BoatGame", "BoatGame", Seagull, -10),
      love,
      Followed(R("FightGame", "FightGame", Camera, -1, "FightPlayerPos"), {3.28f, 1.44f, -2.33f}, "FightPos"),
      banana,
      Parked(R("CanonGame", "CanonGame", Camera, -10, "CanonPlayerPos"), "CamCanonPos"),
      R("ChaseCrowGame", "ChaseCrow", Seagull, -1),
      Parked(R("SavePeopleGame", "SavePeopleGame", Camera, -10, "SavePlayerPos"), "CamSavePos"),
      Parked(R("ThrowPoopGame", "ThrowPoopGame", Camera, -10, "ThrowPoopPlayerPos"), "CamThrowPoopPos"),
      Parked(R("MoveObjectsGame", "MoveObjectsGame", Seagull, -10, "MoveObjectsPlayerPos"), "CamMoveObjectsPos"),
      sort,
      Parked(R("GiveFoodGame", "GiveFoodGame", Camera, -10, "GiveFoodPlayerPos"), "GiveFoodCamPos"),
      escape,
  };
}

// Stands in for a mission component not written yet. Registered under the mission's type name only when
// no type of that name exists (checked when the test runs, after every static registration, so a real
// mission or another test's stand-in keeps the name); the number only makes each one a type of its own.
template <int N>
class MissionStandIn : public Component {};

template <int N>
void RegisterStandIn(const std::vector<Row>& rows) {
  if (N >= static_cast<int>(rows.size())) return;
  if (!TypeRegistry::Instance().Find(rows[N].component))
    TypeRegistry::Instance().Register<MissionStandIn<N>>(rows[N].component);
}

template <int... N>
void RegisterStandIns(const std::vector<Row>& rows, std::integer_sequence<int, N...>) {
  (RegisterStandIn<N>(rows), ...);
}

// NOTE: room for rows to come; a row past it gets no stand-in, and its scene fails to load.
constexpr int kMostStandIns = 32;

void RegisterStandIns() {
  static const bool done = [] {
    RegisterStandIns(StagingTable(), std::make_integer_sequence<int, kMostStandIns>{});
    return true;
  }();
  (void)done;
}

// Every marker of the table, each at a place and turn of its own.
const std::vector<std::string> kMarkers{
    "PoopPlayerPos", "StealPlayerPos", "DrinkPlayerPos", "LovePlayerPos", "FightPlayerPos", "BananaPlayerPos",
    "CanonPlayerPos", "SavePlayerPos", "ThrowPoopPlayerPos", "MoveObjectsPlayerPos", "SortItemsPlayerPos",
    "GiveFoodPlayerPos", "EscapePlayerPos", "CamCanonPos", "CamSavePos", "CamThrowPoopPos", "CamMoveObjectsPos",
    "SortItemsCamPos", "GiveFoodCamPos", "DrinkPos", "LovePos", "FightPos", "BananaPos", "EscapeGamePos"};

Vec3 MarkerPosition(size_t i) { return {3.0f * i + 1.0f, 2.0f + i, -2.0f * i}; }
Vec3 MarkerAngles(size_t i) { return {10.0f + i, 15.0f * i + 5.0f, 0.0f}; }

const Vec3 kRigStart{0.0f, 5.0f, -10.0f};
const Vec3 kSeagullStart{-4.0f, 8.0f, 6.0f};
const Vec3 kCameraStart{0.0f, 0.5f, -1.0f};
const Vec3 kCameraStartAngles{12.0f, 0.0f, 0.0f};

json Object(const std::string& name, Vec3 position, json components = json::array(), json children = json::array()) {
  return {{"name", name}, {"position", {position.x, position.y, position.z}}, {"components", components},
          {"children", children}};
}

// The row's mission on its holder (switched off, as scenes keep them), a controller whose one day is the
// row's key with a container of three variants, the markers, and the sort mission's variant objects.
std::string StagingScene(const Row& row) {
  json mission = {{"type", row.component}, {"enabled", false}};
  json cameraComponents = {
      {{"type", "Camera"}},
      {{"type", "GameController"},
       {"fields", {{"miniGames", {row.key}}, {"Games", {{{"ref", "Box"}}}}, {"Player", {{"ref", "Seagull"}}}}}}};
  if (row.holder == Holder::Camera) cameraComponents.push_back(mission);
  json camera = Object("Cam", kCameraStart, cameraComponents);
  camera["tag"] = "MainCamera";
  camera["rotation"] = {kCameraStartAngles.x, kCameraStartAngles.y, kCameraStartAngles.z};
  json rig = Object("Rig", kRigStart,
                    {{{"type", "SmoothFollow"}, {"fields", {{"Target", {{"ref", "Seagull"}}}, {"speed", 3.0}}}}},
                    {camera});
  json seagull = Object("Seagull", kSeagullStart, row.holder == Holder::Seagull ? json{mission} : json::array());
  json variant = {{"name", "V"}, {"active", false}};
  json box = Object("Box", Vec3(0.0f), json::array(), {variant, variant, variant});
  box["active"] = false;
  json sortVariants = json::array();
  for (int kind = 0; kind < 2; ++kind) {
    json items = json::array();
    for (int i = 0; i < 5; ++i) items.push_back({{"name", "Item" + std::to_string(i)}, {"active", false}});
    sortVariants.push_back(Object("Kind" + std::to_string(kind), Vec3(0.0f), json::array(), items));
  }
  json objects = {rig, seagull, box, Object("SortItemsGame", Vec3(0.0f), json::array(), sortVariants)};
  for (size_t i = 0; i < kMarkers.size(); ++i) {
    json marker = Object(kMarkers[i], MarkerPosition(i));
    const Vec3 a = MarkerAngles(i);
    marker["rotation"] = {a.x, a.y, a.z};
    objects.push_back(marker);
  }
  return json{{"objects", objects}}.dump();
}

Vec3 MarkerPositionOf(const std::string& name) {
  for (size_t i = 0; i < kMarkers.size(); ++i)
    if (kMarkers[i] == name) return MarkerPosition(i);
  ADD_FAILURE() << "no marker " << name;
  return Vec3(0.0f);
}

Vec3 MarkerAnglesOf(const std::string& name) {
  for (size_t i = 0; i < kMarkers.size(); ++i)
    if (kMarkers[i] == name) return MarkerAngles(i);
  return Vec3(0.0f);
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_LT(glm::length(actual - expected), 1e-3f) << what << ": (" << actual.x << ", " << actual.y << ", "
                                                    << actual.z << ")";
}

// Euler angles compared on the circle: the getters give 0..360.
void ExpectAngles(Vec3 actual, Vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    const float d = std::remainder(actual[i] - expected[i], 360.0f);
    EXPECT_LT(std::abs(d), 1e-2f) << what << " angle " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

void ExpectRig(const Row& row, SceneObject& rigObject) {
  switch (row.rig) {
    case Rig::Stays: ExpectNear(rigObject.transform.Position(), kRigStart, "rig"); break;
    case Rig::AtPosition: ExpectNear(rigObject.transform.Position(), row.rigPosition, "rig"); break;
    case Rig::AtPositionOf: ExpectNear(rigObject.transform.Position(), MarkerPositionOf(row.rigMarker), "rig"); break;
    case Rig::AtMarker:
      ExpectNear(rigObject.transform.Position(), MarkerPositionOf(row.rigMarker), "rig");
      ExpectAngles(rigObject.transform.LocalEulerAngles(), MarkerAnglesOf(row.rigMarker), "rig");
      break;
  }
}

void ExpectSortItems(TestGame& game, int kind) {
  SceneObject* sort = game.Find("SortItemsGame");
  ASSERT_NE(sort, nullptr);
  for (int k = 0; k < sort->ChildCount(); ++k)
    for (int i = 0; i < sort->Child(k)->ChildCount(); ++i)
      EXPECT_EQ(sort->Child(k)->Child(i)->ActiveSelf(), k == kind && i < 4) << "kind " << k << " item " << i;
}

void ExpectStaged(TestGame& game, const Row& row, GameController& controller) {
  SCOPED_TRACE(row.key);
  EXPECT_EQ(Gravity(game.engine), Vec3(0.0f, row.gravity, 0.0f));
  SceneObject* seagull = game.Find("Seagull");
  const bool placed = !row.seagullMarker.empty();
  ExpectNear(seagull->transform.Position(), placed ? MarkerPositionOf(row.seagullMarker) : kSeagullStart, "seagull");
  if (placed) ExpectAngles(seagull->transform.LocalEulerAngles(), MarkerAnglesOf(row.seagullMarker), "seagull");

  SmoothFollow* rig = SmoothFollow::MainRig(game.engine);
  ASSERT_NE(rig, nullptr);
  ExpectNear(rig->defaultDistance, row.distance, "defaultDistance");
  EXPECT_EQ(rig->Target.Get(), game.Find(row.target.empty() ? "Seagull" : row.target));
  EXPECT_EQ(rig->speed, row.speed);
  EXPECT_EQ(rig->Enabled(), row.followOn);
  ExpectRig(row, rig->Object());

  SceneObject& camera = controller.Object();
  ExpectNear(camera.transform.localPosition, row.cameraPosition.value_or(kCameraStart), "camera");
  ExpectAngles(camera.transform.LocalEulerAngles(), row.cameraAngles.value_or(kCameraStartAngles), "camera");
  if (row.sortItems) ExpectSortItems(game, controller.kind);

  SceneObject* holder = row.holder == Holder::Camera ? &camera : seagull;
  Component* mission = ComponentNamed(holder, row.component);
  ASSERT_NE(mission, nullptr) << row.component;
  EXPECT_TRUE(mission->Enabled()) << row.component;
}

TEST(MissionTableTest, EveryKeyStagesAsItsRowSays) {
  RegisterStandIns();
  const std::vector<Row> rows = StagingTable();
  ASSERT_EQ(rows.size(), MissionKeys().size()) << "a row of the game's table is not written out here";
  for (const Row& row : rows) {
    TestGame game;
    SeedCareer(game, 1);  // on the menu: staging waits for the transition
    game.save.SetInt(save_keys::VariantCounter(0, row.key), 1);  // the second of the three variants
    ASSERT_EQ(game.LoadInline(StagingScene(row)), "") << row.key;
    GameController* controller = GameController::Of(game.engine);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->miniGame, row.key);
    ASSERT_EQ(controller->kind, 1);
    controller->StartDetect();  // as the start transition's StartMiniGame does
    ExpectStaged(game, row, *controller);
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
