/*
 * Adds one mission to the shipped beach without touching its content on disk. The beach is loaded
 * once as it is to read the controller's keys and container paths, then its JSON is parsed again,
 * both lists are replaced by copies one entry longer, and the patched scene is loaded from memory.
 * Table row, day list and container are tied together only by the shared key and marker names, so
 * these must change together.
 */
#include "tests/game/missions/seventeenth/SeventeenthRows.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "tests/game/missions/seventeenth/SeventeenthGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Climbs from the object to its root, putting each parent's name in front: C under B under A gives
// "A/B/C".
std::string ScenePath(const SceneObject& object) {
  std::string path = object.name;
  for (const SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->name + "/" + path;
  return path;
}

// A root object of its own holds the container; the marker lies in the one variant, which the controller
// shows on the mission's day.
json SeventeenthContainer() {
  json marker = {{"name", kSeventeenthMarker},
                 {"position", {kSeventeenthMarkerAt.x, kSeventeenthMarkerAt.y, kSeventeenthMarkerAt.z}}};
  json variant = {{"name", "Variant0"}, {"active", false}, {"children", {marker}}};
  json container = {{"name", kSeventeenthKey}, {"active", false}, {"children", {variant}}};
  return {{"name", "Seventeenth"}, {"children", {container}}};
}

}  // namespace

MissionEntry SeventeenthRow() {
  return {.key = kSeventeenthKey,
          .component = "SeventeenthGame",
          .steps = {{StageStep::EnableMission, {}, {}},
                    {StageStep::Gravity, {0.0f, -10.0f, 0.0f}, {}},
                    {StageStep::SeagullAt, {}, kSeventeenthMarker}}};
}

// EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be used
// in a constructor or destructor.
SeventeenthInTable::SeventeenthInTable() { EXPECT_TRUE(AddMission(SeventeenthRow())); }

SeventeenthInTable::~SeventeenthInTable() { EXPECT_TRUE(RemoveMission(kSeventeenthKey)); }

DayList BeachDayList() {
  TestGame game;
  DayList list;
  EXPECT_EQ(game.LoadScene("Game"), "");
  GameController* controller = GameController::Of(game.engine);
  if (!controller) return list;
  list.keys = controller->miniGames;
  // An empty handle still adds an entry, "", so that containers[i] keeps belonging to keys[i].
  for (const Handle<SceneObject>& container : controller->Games)
    list.containers.push_back(container.Get() ? ScenePath(*container.Get()) : "");
  return list;
}

GameController* LoadBeachWithSeventeenth(TestGame& game, const DayList& beach) {
  std::ifstream file(std::string(SEAGULL_CONTENT_DIR) + "/scenes/Game.json");
  json scene = json::parse(file, nullptr, false);
  EXPECT_FALSE(scene.is_discarded());
  // Key and container go to the end of both lists, at the same index: after 16 shipped entries,
  // index 16.
  json keys = beach.keys;
  keys.push_back(kSeventeenthKey);
  json containers = json::array();
  for (const std::string& path : beach.containers) containers.push_back({{"ref", path}});
  containers.push_back({{"ref", std::string("Seventeenth/") + kSeventeenthKey}});
  for (json& root : scene["objects"]) {
    // The rig is placed by the scene's frame (content/prefabs/Location.json): overrides start at its roots.
    if (root.value("prefab", "") != "Location") continue;
    // Indexing a non-const json creates the levels that are missing, and other overrides of the
    // prefab stay.
    json& fields = root["overrides"]["LocationRig/Main Camera Rig/Main Camera"]["fields"]["GameController"];
    fields["miniGames"] = keys;
    fields["Games"] = containers;
  }
  scene["objects"].push_back(SeventeenthContainer());
  EXPECT_EQ(game.LoadInline(scene.dump(), "Game"), "");
  GameController* controller = GameController::Of(game.engine);
  EXPECT_NE(controller, nullptr);
  if (controller) controller->Object().AddComponent<SeventeenthGame>().SetEnabled(false);
  return controller;
}

}  // namespace sg
