// Small helpers shared by the tests: near-equal vectors, and the JSON of inline fixture scenes.
//
//   EXPECT_TRUE(VecNear(rig->defaultDistance, {0.1f, 0.49f, 0.08f}, 1e-4f)) << "ends on the close view";
//
//   using namespace fixture;
//   json poop = Obj("FallPoop", {0, 20, 0}, {Comp("RigidBody", {{"useGravity", false}})}, {Obj("Model")});
//   game.LoadInline(SceneText({poop, Hidden(Obj("EndCamera")), Placed("Person", "Someone", {1, 0, 2})}));
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/MathTypes.h"

namespace sg {

// Each component of `actual` within `tolerance` of `expected`'s; the failure shows both vectors.
::testing::AssertionResult VecNear(Vec2 actual, Vec2 expected, float tolerance);
::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance);

namespace fixture {

using nlohmann::json;

// An object: {"name", "position", "components", "children"}.
json Obj(const std::string& name, Vec3 position = Vec3(0.0f), json components = json::array(),
         json children = json::array());
// A component entry: {"type", "fields"}, and "enabled": false when not enabled.
json Comp(const std::string& type, json fields = json::object(), bool enabled = true);
// A reference field: the path of an object in the scene ("Canvas/PoopHud/Joystick").
json Ref(const std::string& path);
// The object, inactive.
json Hidden(json object);
// A user-interface element: a UiRect of `size` at `position` (canvas units from the parent's centre).
json UiElement(const std::string& name, Vec2 position, Vec2 size, json components = json::array(),
               json children = json::array());
// A content prefab placed under a name at a position.
json Placed(const std::string& prefab, const std::string& name, Vec3 position);
// The scene text {"objects": [...]} for TestGame::LoadInline, from an array of objects or a list of them.
std::string SceneText(const json& objects);
std::string SceneText(std::initializer_list<json> objects);
// The same from objects already written as JSON text.
std::string SceneTextFrom(const std::vector<std::string>& objectTexts);

}  // namespace fixture
}  // namespace sg
