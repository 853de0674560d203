// One scene or prefab file: its parsed JSON, and the building of a scene file's objects into a Scene.
// SceneLibrary (SceneLibrary.h) finds the files by name; this is the format's manual.
//
// A scene file (content/scenes/<Name>.json):
//   { "objects": [ OBJECT, ... ] }                   the root objects, in order
// A prefab file (content/prefabs/<Name>.json):
//   { "object": OBJECT }                             one root object
// or a frame of several roots, filled by the scene that places it (a location's rig, markers and containers):
//   { "objects": [ OBJECT or SLOT, ... ] }           SLOT, also in the children lists of these objects:
//   { "slot": "Town" }                               where the placement's objects of that name are built
//
// OBJECT, a plain object:
//   "name": "Main Camera"             required
//   "tag": "MainCamera"               default "Untagged"
//   "layer": 0                        integer 0..31, default 0
//   "active": true                    default true
//   "position": [0, 1, -10]           local, metres, default [0, 0, 0]
//   "rotation": [0, 90, 0]            local Euler degrees (z, then x, then y), default [0, 0, 0]
//   "scale": [1, 1, 1]                local, default [1, 1, 1]
//   "components": [ COMPONENT, ... ]  in this order
//   "children": [ OBJECT, ... ]       in this order (the game reaches children by index)
// or a prefab instance:
//   "prefab": "PoopLayout"            required; builds a copy of the prefab's object here
//   "name", "tag", "layer", "active", "position", "rotation", "scale"   replace the prefab root's values
//   "overrides": { PATH: CHANGE, ... }  changes to objects of this instance, PATH relative to its root
//   "components", "children"          added to the instance root after the prefab's own
// or, only among a scene file's "objects", a placed frame (a prefab of several objects):
//   "prefab": "Location"              its objects are built here as this scene's roots, in their order
//   "slots": { NAME: [ OBJECT, ... ] }  built at the frame's slot of that name (a slot left out builds nothing)
//   "overrides": { PATH: CHANGE, ... }  PATH from the roots the frame made, slots included
// CHANGE: any of "name", "tag", "layer", "active", "position", "rotation", "scale", and
//   "fields": { "TypeName": { FIELD: VALUE, ... } }   fields of the object's first component of that type
//                                                    ("TypeName[1]" for the second)
//
// COMPONENT:
//   "type": "GameController"          required; a name registered with TypeRegistry
//   "enabled": true                   default true
//   "fields": { FIELD: VALUE, ... }   registered fields only; fields left out keep the type's defaults
//
// VALUE, by the field's kind (TypeInfo.h):
//   Int            a JSON integer (2, not 2.0) within the int range
//   Float          any number
//   Bool           true or false
//   Text           a string
//   Vec2/3/4       an array of 2/3/4 numbers
//   Color          [r, g, b] or [r, g, b, a], each 0..1 (alpha defaults to 1), or "#rrggbb" / "#rrggbbaa"
//                  (hex bytes / 255, no gamma conversion)
//   ObjectRef      {"ref": PATH} or null
//   ComponentRef   {"ref": PATH} for the object's first component of the field's type, or
//                  {"ref": PATH, "component": "TypeName"} ("TypeName[1]" for the second), or null
//   Json           any JSON value, kept as written for the component to read itself
//   a list         an array of such values; it replaces the whole list
//
// PATH: object names separated by '/'. In a scene file the first name is one of the file's root objects; in
// a prefab file (and in "overrides") a path starts below the root object, and "" is the root itself.
// "Name[2]" is the third sibling of that name; a plain name shared by several siblings is an error.
// References resolve once their file is built, so they may point forward. A prefab's own references point
// into the same instance; references written in a scene (its objects, the components it adds to an instance
// and its "overrides") resolve in the scene.
// A frame's objects are the scene's roots, so its references (and those of what fills its slots) resolve in
// the scene too: a frame names the scene's slot contents and roots placed after it.
// NOTE: a prefab instance's references are resolved before the instance's overrides apply, so they find the
// prefab's own names, and an override of a reference field replaces what the prefab wrote.
// A component reference without "component" takes the first component the field can hold (its type or one
// derived from it); a named type must be the field's type or derive from it.
//
// Errors: unknown keys, missing required keys, unknown component types or fields, values of the wrong type,
// unresolvable references, unknown or badly named prefabs and prefab cycles fail the whole load with one
// message "<file>: <JSON pointer>: <what>", e.g.
//   content/scenes/Game.json: /objects/3/components/1/fields/speed: expected a number, got "fast"
// A syntax error gives "<file>: line L, column C: <what>"; an error inside a prefab also says where the
// instance was placed. Duplicate keys are not detected (the last one wins).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sg {

class Engine;
class Scene;
class SceneFile;

// The parsed prefab file of that name; null with `what` set when there is none (or the name is bad).
using PrefabSource = std::function<std::shared_ptr<const SceneFile>(const std::string& name, std::string& what)>;

class SceneFile {
 public:
  // Parses the text; `label` names the file in error messages. A syntax error is kept, not thrown.
  SceneFile(std::string label, std::string_view text);
  ~SceneFile();
  SceneFile(const SceneFile&) = delete;
  SceneFile& operator=(const SceneFile&) = delete;

  const std::string& Label() const { return label_; }
  // "line L, column C: <what>", empty when the text parsed.
  const std::string& SyntaxError() const { return syntaxError_; }
  // Null json when the text did not parse.
  const nlohmann::json& Json() const { return *json_; }

  // Builds this scene file's root objects into `into` (after any it already has), with the engine's
  // moments held: the caller runs them (Engine::LoadSceneNow does; elsewhere call Engine::RefreshMoments on
  // each new root). Returns the error message, empty on success; on failure the objects made so far stay in
  // `into` for the caller to throw away. Never throws.
  std::string BuildScene(Engine& engine, Scene& into, const PrefabSource& prefabs) const;

 private:
  std::string label_;
  std::string syntaxError_;
  std::unique_ptr<nlohmann::json> json_;
};

}  // namespace sg
