/*
 * Compares vectors component by component for gtest, and builds inline scenes as nested JSON
 * values. The object builders take and return json by value, so their results can be nested freely
 * before SceneText dumps the whole tree to a string.
 */
#include "tests/support/TestHelpers.h"

#include <cmath>
#include <sstream>

namespace sg {
namespace {

template <class V>
std::string Text(const V& v) {
  std::ostringstream out;
  out << "(";
  for (int i = 0; i < V::length(); ++i) out << (i ? ", " : "") << v[i];
  out << ")";
  return out.str();
}

template <class V>
::testing::AssertionResult Near(const V& actual, const V& expected, float tolerance) {
  // The test is a negated `<=` so that a NaN component fails: any comparison with NaN is false,
  // and a plain `>` would let it pass.
  for (int i = 0; i < V::length(); ++i)
    if (!(std::abs(actual[i] - expected[i]) <= tolerance))
      return ::testing::AssertionFailure()
             << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult VecNear(Vec2 actual, Vec2 expected, float tolerance) {
  return Near(actual, expected, tolerance);
}

::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance) {
  return Near(actual, expected, tolerance);
}

namespace fixture {

json Obj(const std::string& name, Vec3 position, json components, json children) {
  return {{"name", name},
          {"position", {position.x, position.y, position.z}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

json Comp(const std::string& type, json fields, bool enabled) {
  json c = {{"type", type}, {"fields", std::move(fields)}};
  if (!enabled) c["enabled"] = false;
  return c;
}

// The double braces make an object, {"ref": path}; a single pair would make the array ["ref",
// path].
json Ref(const std::string& path) { return {{"ref", path}}; }

json Hidden(json object) {
  object["active"] = false;
  return object;
}

json UiElement(const std::string& name, Vec2 position, Vec2 size, json components, json children) {
  // The UiRect goes in front of the caller's components, so `components` must be a JSON array,
  // even when empty.
  components.insert(components.begin(), Comp("UiRect", {{"size", {size.x, size.y}}}));
  return Obj(name, Vec3(position, 0.0f), std::move(components), std::move(children));
}

json Placed(const std::string& prefab, const std::string& name, Vec3 position) {
  return {{"prefab", prefab}, {"name", name}, {"position", {position.x, position.y, position.z}}};
}

std::string SceneText(const json& objects) { return json{{"objects", objects}}.dump(); }

std::string SceneText(std::initializer_list<json> objects) {
  // Starting from an explicit array keeps "objects" an array for a single object or none.
  json array = json::array();
  for (const json& o : objects) array.push_back(o);
  return SceneText(array);
}

std::string SceneTextFrom(const std::vector<std::string>& objectTexts) {
  // The texts are joined without being parsed, so A and B become {"objects": [A, B]} exactly as
  // written, even where they are not valid JSON.
  std::string text = R"({"objects": [)";
  for (size_t i = 0; i < objectTexts.size(); ++i) text += (i ? ", " : "") + objectTexts[i];
  return text + "]}";
}

}  // namespace fixture
}  // namespace sg
