// scene_dump [--content DIR] (--scene NAME | --prefab NAME)
// Builds the scene (or a one-object scene placing the prefab) without running any moment and prints the
// built tree as canonical JSON on standard output: objects with name, tag, layer, active flag, local
// transform (rounded to 1e-4), components with their enabled flag and every registered field's value.
// Object references print as their path from the scene's roots ("Canvas/Menu/Start", "[2]" for the third
// of a name), component references as path + "#Type[i]". Exit 2 with one line on a bad argument or file.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Euler.h"
#include "engine/scene_io/ContentDir.h"
#include "engine/scene_io/SceneLibrary.h"

namespace {

using nlohmann::json;
using namespace sg;

// Works in double so the widened float loses its tail: 0.1f, which is 0.100000001 and more as a
// double, prints as 0.1, and 0.70710678f as 0.7071. A tiny negative such as -0.00003 rounds to
// -0.0, which compares equal to 0.0 and is replaced by plain zero, so noise around zero cannot
// change the text.
double Round(float v) {
  const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

template <int N>
json Vector(const glm::vec<N, float>& v) {
  json out = json::array();
  for (int i = 0; i < N; ++i) out.push_back(Round(v[i]));
  return out;
}

// Recurses up to the root and joins the names with "/". The index is added only when siblings
// share the name: three children called "Start" give "Start[0]", "Start[1]" and "Start[2]", while
// a lone one stays "Start".
std::string PathOf(const SceneObject& o) {
  std::string segment = o.name;
  const SceneObject* parent = o.Parent();
  int sameBefore = 0, same = 0;
  if (parent) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      const SceneObject* s = parent->Child(i);
      if (s->name != o.name) continue;
      // Must run before the count goes up, so that it holds the number of namesakes ahead of this
      // object, a zero-based index.
      if (s == &o) sameBefore = same;
      ++same;
    }
  } else {
    // A root has no parent to list its siblings, so its namesakes are looked for among the scene's
    // roots.
    const Scene& scene = o.GetScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
      const SceneObject* s = scene.Root(i);
      if (s->name != o.name) continue;
      if (s == &o) sameBefore = same;
      ++same;
    }
  }
  if (same > 1) segment += "[" + std::to_string(sameBefore) + "]";
  return parent ? PathOf(*parent) + "/" + segment : segment;
}

// Turns a handle into a readable path; one that resolves to nothing prints as null. The casts rely
// on the field's kind to tell which type the handle refers to.
json Reference(const FieldInfo& f, void* value) {
  Tracked* target = HandleTable::Resolve(f.handleId(value));
  if (!target) return nullptr;
  if (f.kind == FieldKind::ObjectRef) return PathOf(*static_cast<SceneObject*>(target));
  {
    auto* c = static_cast<Component*>(target);
    const SceneObject& owner = c->Object();
    // Counts only earlier components with the same type name: on an object holding A, B, A the
    // last one gets index 1, not 2.
    int index = 0;
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      Component& other = owner.ComponentAt(i);
      if (&other == c) break;
      if (other.Type().name == c->Type().name) ++index;
    }
    return PathOf(owner) + "#" + c->Type().name + "[" + std::to_string(index) + "]";
  }
}

// The pointer must address storage of exactly the type the kind names, since the casts check
// nothing. For a list field it is one element, not the list.
json Value(const FieldInfo& f, void* value) {
  switch (f.kind) {
    case FieldKind::Int:
      return *static_cast<int*>(value);
    case FieldKind::Float:
      return Round(*static_cast<float*>(value));
    case FieldKind::Bool:
      return *static_cast<bool*>(value);
    case FieldKind::Text:
      return *static_cast<std::string*>(value);
    case FieldKind::Vec2:
      return Vector<2>(*static_cast<Vec2*>(value));
    case FieldKind::Vec3:
      return Vector<3>(*static_cast<Vec3*>(value));
    case FieldKind::Vec4:
      return Vector<4>(*static_cast<Vec4*>(value));
    case FieldKind::Color: {
      const Color& c = *static_cast<Color*>(value);
      return json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)});
    }
    case FieldKind::Json:
      // The first star follows the cast pointer, the second unwraps the JSON held by JsonValue.
      return **static_cast<JsonValue*>(value);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return Reference(f, value);
  }
  return nullptr;
}

json DumpComponent(Component& c) {
  // This json type sorts object keys, so fields print alphabetically whatever order they were
  // registered in.
  json fields = json::object();
  for (const FieldInfo& f : c.Type().fields) {
    void* address = f.address(c);
    if (!f.isList) {
      fields[f.name] = Value(f, address);
      continue;
    }
    // Starts as an array because a default json is null; an empty list has to print as [].
    json list = json::array();
    for (size_t i = 0; i < f.listSize(address); ++i) list.push_back(Value(f, f.listAt(address, i)));
    fields[f.name] = list;
  }
  return {{"type", c.Type().name}, {"enabled", c.Enabled()}, {"fields", fields}};
}

// Walks the tree depth first, keeping components and children in their stored order.
json DumpObject(const SceneObject& o) {
  json components = json::array();
  for (int i = 0; i < o.ComponentCount(); ++i) components.push_back(DumpComponent(o.ComponentAt(i)));
  json children = json::array();
  for (int i = 0; i < o.ChildCount(); ++i) children.push_back(DumpObject(*o.Child(i)));
  const Quat q = o.transform.localRotation;
  return {{"name", o.name},
          {"tag", o.tag},
          {"layer", o.layer},
          {"active", o.ActiveSelf()},
          {"position", Vector<3>(o.transform.localPosition)},
          {"rotation", json::array({Round(q.w), Round(q.x), Round(q.y), Round(q.z)})},
          {"scale", Vector<3>(o.transform.localScale)},
          {"components", components},
          {"children", children}};
}

int Usage(const char* why) {
  std::fprintf(stderr, "scene_dump: %s\nusage: scene_dump [--content DIR] (--scene NAME | --prefab NAME)\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = ContentDir(), scene, prefab;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: scene_dump [--content DIR] (--scene NAME | --prefab NAME)\n");
      return 0;
    }
    // Every option past this point takes a value, so the check comes before the name is looked at;
    // a lone unknown word as last argument is reported as a missing value.
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    if (arg == "--content")
      content = argv[++i];
    else if (arg == "--scene")
      scene = argv[++i];
    else if (arg == "--prefab")
      prefab = argv[++i];
    else
      return Usage(("unknown option " + arg).c_str());
  }
  // The two are equal when both are empty or both are given, so one test rejects both cases.
  if (scene.empty() == prefab.empty()) return Usage("give one of --scene and --prefab");
  Engine engine;
  SceneLibrary library(content);
  // Either loader returns an error text that is empty on success. A prefab named Crate is wrapped
  // as {"objects": [{"prefab": "Crate"}]}, so both options fill the active scene and share the
  // dump below.
  std::string error = scene.empty() ? library.LoadText(engine, R"({"objects": [{"prefab": ")" + prefab + R"("}]})",
                                                       "prefab " + prefab, engine.ActiveScene())
                                    : library.LoadScene(engine, scene, engine.ActiveScene());
  if (!error.empty()) {
    std::fprintf(stderr, "scene_dump: %s\n", error.c_str());
    return 2;
  }
  json roots = json::array();
  for (int i = 0; i < engine.ActiveScene().RootCount(); ++i) roots.push_back(DumpObject(*engine.ActiveScene().Root(i)));
  std::cout << json{{"objects", roots}}.dump(1) << "\n";
  return 0;
}
