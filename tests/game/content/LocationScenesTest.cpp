// The three location scenes share one structure, so a mission is placed in each with one placement per
// variant: the controller's sixteen containers follow its list of keys, each holding "Variant0",
// "Variant1", ... and at most one last child that is never drawn. In every location every mission has a
// world in each variant, two where the mission reads `kind`, and the new towns' ground is solid where the
// seagull, the poop and the rescue rings come down. Everything else the three build is the shared
// `Location` frame, and it must come out the same in each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

const std::vector<std::string> kReadKind{"StealGame", "EscapeGame", "BananaGame", "FightGame", "MoveObjectsGame"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The children named Variant0, Variant1, ... in order; a failure for any other child but a last one.
std::vector<SceneObject*> Variants(SceneObject& container) {
  std::vector<SceneObject*> variants;
  for (int i = 0; i < container.ChildCount(); ++i) {
    SceneObject* child = container.Child(i);
    if (child->name == "Variant" + std::to_string(i))
      variants.push_back(child);
    else
      EXPECT_EQ(i, container.ChildCount() - 1) << container.name << ": " << child->name << " among the variants";
  }
  return variants;
}

TEST(LocationScenes, EachHoldsAContainerForEveryMissionAsItsControllerLists) {
  for (const char* scene : {"Game", "Egypt", "NightGame"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    GameController* c = GameController::Of(game.engine);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->miniGames.size(), MissionKeys().size());
    ASSERT_EQ(c->Games.size(), c->miniGames.size());
    for (size_t i = 0; i < c->Games.size(); ++i) {
      SceneObject* container = c->Games[i].Get();
      ASSERT_NE(container, nullptr) << c->miniGames[i];
      EXPECT_EQ(container->name, c->miniGames[i]);
      EXPECT_NE(FindMission(c->miniGames[i]), nullptr) << c->miniGames[i] << " has no row in the mission table";
      EXPECT_EQ(container->Parent()->name, "Games");
      const std::vector<SceneObject*> variants = Variants(*container);
      EXPECT_GE(variants.size(), 1u) << container->name;
      for (SceneObject* v : variants) EXPECT_GT(v->ChildCount(), 0) << container->name << "/" << v->name << " is empty";
      if (Contains(kReadKind, container->name)) {
        EXPECT_GE(variants.size(), 2u) << container->name;
      }
    }
  }
}

using nlohmann::json;

std::string PathOf(const SceneObject& o) { return o.Parent() ? PathOf(*o.Parent()) + "/" + o.name : o.name; }

json Value(const FieldInfo& f, void* value) {
  const auto rounded = [](float v) { return std::round(v * 1e4f) / 1e4f; };
  switch (f.kind) {
    case FieldKind::Int:
      return *static_cast<int*>(value);
    case FieldKind::Float:
      return rounded(*static_cast<float*>(value));
    case FieldKind::Bool:
      return *static_cast<bool*>(value);
    case FieldKind::Text:
      return *static_cast<std::string*>(value);
    case FieldKind::Json:
      return **static_cast<JsonValue*>(value);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      Tracked* target = HandleTable::Resolve(f.handleId(value));
      if (!target) return nullptr;
      if (f.kind == FieldKind::ObjectRef) return PathOf(*static_cast<SceneObject*>(target));
      auto* c = static_cast<Component*>(target);
      return PathOf(c->Object()) + "#" + c->Type().name;
    }
    default: {
      const float* v = static_cast<const float*>(value);  // Vec2..4 and Color are packed floats
      const int n = f.kind == FieldKind::Vec2 ? 2 : f.kind == FieldKind::Vec3 ? 3 : 4;
      json out = json::array();
      for (int i = 0; i < n; ++i) out.push_back(rounded(v[i]));
      return out;
    }
  }
}

// What an object builds to: placement, components with every field, children; references as paths.
json Built(const SceneObject& o) {
  json components = json::array();
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    json fields = json::object();
    for (const FieldInfo& f : c.Type().fields) {
      void* at = f.address(c);
      if (!f.isList) {
        fields[f.name] = Value(f, at);
        continue;
      }
      for (size_t k = 0; k < f.listSize(at); ++k) fields[f.name].push_back(Value(f, f.listAt(at, k)));
    }
    components.push_back({{"type", c.Type().name}, {"enabled", c.Enabled()}, {"fields", fields}});
  }
  json children = json::array();
  for (int i = 0; i < o.ChildCount(); ++i) children.push_back(Built(*o.Child(i)));
  const Transform& t = o.transform;
  return {{"name", o.name},
          {"tag", o.tag},
          {"layer", o.layer},
          {"active", o.ActiveSelf()},
          {"at", json::array({t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                              t.localRotation.x, t.localRotation.y, t.localRotation.z})},
          {"components", components},
          {"children", children}};
}

// The roots the frame file writes itself, in its order (its slots left out).
std::vector<std::string> FrameRoots() {
  std::ifstream in(std::filesystem::path(SEAGULL_CONTENT_DIR) / "prefabs" / "Location.json");
  const json file = json::parse(in);
  std::vector<std::string> names;
  for (const json& o : file.at("objects")) {
    if (!o.contains("slot")) names.push_back(o.contains("name") ? o["name"] : o["prefab"]);
  }
  return names;
}

// A location's build with what is its own taken out: the town in the frame's slot, every mission's
// variants, and the camera's light.
json SharedPart(TestGame& game) {
  const std::vector<std::string> frame = FrameRoots();
  json out = json::array();
  Scene& scene = game.engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) {
    SceneObject& root = *scene.Root(i);
    if (std::find(frame.begin(), frame.end(), root.name) == frame.end()) continue;
    json built = Built(root);
    if (root.name == "Games") {
      for (json& container : built["children"]) container["children"] = json::array();
    }
    out.push_back(built);
  }
  EXPECT_EQ(out.size(), frame.size());
  const auto named = [](json& list, const std::string& name) -> json& {
    for (json& o : list) {
      if (o["name"] == name) return o;
    }
    ADD_FAILURE() << "no " << name;
    static json none = {{"children", json::array()}};
    return none;
  };
  json& camera = named(named(named(out, "LocationRig")["children"], "Main Camera Rig")["children"], "Main Camera");
  for (json& c : camera["components"]) {
    if (c["type"] == "Camera") c["fields"].erase("backgroundColor"), c["fields"].erase("skyLight");
  }
  return out;
}

// A location that overrides a shared part for itself (a rig reference, the perch, a container's flag) breaks
// the promise that a mission placed once in each works the same everywhere; this says which value moved.
TEST(LocationScenes, EachBuildsTheFrameTheSameAroundItsTownLightAndLayouts) {
  TestGame beach;
  ASSERT_EQ(beach.LoadScene("Game"), "");
  const json expected = SharedPart(beach);
  for (const char* scene : {"Egypt", "NightGame"}) {
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    const json differences = json::diff(expected, SharedPart(game));
    EXPECT_TRUE(differences.empty()) << scene << ": " << differences.dump().substr(0, 600);
  }
}

TEST(LocationScenes, TheNewTownsAreSolidWhereThingsComeDown) {
  struct Spot {
    const char* where;
    Vec3 at;
    float height;
  };
  const Spot spots[] = {{"under the perch", {0.8f, 0, 17}, 0.0f},     {"square", {0, 0, 0}, 0.0f},
                        {"square corner", {-19.5f, 0, -19.5f}, 0.0f}, {"bank", {-10, 0, 20}, 0.0f},
                        {"behind the houses", {40, 0, -40}, 0.0f},    {"water", {4, 0, 40}, -0.12f}};
  for (const char* scene : {"Egypt", "NightGame"}) {
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    for (const Spot& s : spots) {
      RaycastHit hit;
      ASSERT_TRUE(Raycast(game.engine, s.at + Vec3(0, 30, 0), {0, -1, 0}, 60.0f, hit, 1u << 0, false))
          << scene << ": " << s.where;
      EXPECT_NEAR(hit.point.y, s.height, 0.005f) << scene << ": " << s.where << " hit " << hit.object->name;
    }
  }
}

}  // namespace
}  // namespace sg
