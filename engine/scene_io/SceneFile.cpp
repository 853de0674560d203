/*
 * Turns scene JSON into the objects of a Scene and stops at the first problem with a message
 * naming the file and the JSON pointer. The SceneFile constructor parses the text; BuildScene runs
 * a SceneBuilder, which walks the objects recursively, loads prefabs through the PrefabSource and
 * writes component fields through the type registry. References are only recorded during the walk.
 * Those written in a prefab instance are resolved when that instance is complete, the others at
 * the end of the scene, when all roots exist. Objects made before a failure are not removed here.
 */
#include "engine/scene_io/SceneFile.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Euler.h"
#include "engine/math/HexColor.h"
#include "engine/scene_io/SceneReferences.h"

namespace sg {

using nlohmann::json;

namespace {

// NOTE: errors unwind the build as this private exception, caught in SceneFile::BuildScene; nothing else
// sees it. `file` and `placedAt` are filled in on the way out of each prefab instance.
struct BuildError {
  FileProblem problem;
  // Empty until a handler knows which file was being read. Handlers fill it only when it is empty,
  // so the innermost file wins, and Format falls back to the scene's label.
  std::string file;
  std::vector<std::string> placedAt;  // innermost placement first
  bool inSlot = false;                // written in the scene that fills a group's slot: labelled already
};

// Leaves the file empty, because the reading code knows only the JSON pointer; the catch blocks of
// BuildPrefab, BuildGroup and BuildSlot add the file on the way out.
[[noreturn]] void Fail(std::string at, std::string what) {
  throw BuildError{{std::move(at), std::move(what), {}}, {}, {}, false};
}

// Deep enough for any hand-made scene; the limit keeps a runaway file from exhausting the stack.
constexpr int kMaxDepth = 100;

constexpr std::string_view kSceneKeys[] = {"objects"};
constexpr std::string_view kPrefabKeys[] = {"object", "objects"};
// A group's placement takes no name, position or components: it makes a number of roots, so there
// is no one object to set them on. Its overrides reach the roots by path instead.
constexpr std::string_view kGroupKeys[] = {"prefab", "slots", "overrides"};
constexpr std::string_view kSlotKeys[] = {"slot"};
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab",   "name",  "tag",       "layer",      "active",  "position",
                                              "rotation", "scale", "overrides", "components", "children"};
// An override changes an object and the components it already has; it cannot add components or
// children.
constexpr std::string_view kChangeKeys[] = {"name",     "tag",      "layer", "active",
                                            "position", "rotation", "scale", "fields"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view kObjectRefKeys[] = {"ref"};
constexpr std::string_view kComponentRefKeys[] = {"ref", "component"};

// JSON pointer of a member: '~' and '/' inside keys are escaped as "~0" and "~1".
std::string Child(const std::string& at, std::string_view key) {
  // For example, the override path "Body/Arm" under "/overrides" becomes "/overrides/Body~1Arm",
  // so its slash is not taken for another level.
  std::string out = at + "/";
  for (char ch : key) {
    if (ch == '~') {
      out += "~0";
    } else if (ch == '/') {
      out += "~1";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Child(const std::string& at, size_t index) { return at + "/" + std::to_string(index); }

std::string Describe(const json& v) {
  if (v.is_array()) return "an array of " + std::to_string(v.size());
  if (v.is_object()) return "an object";
  // With the replace handler, invalid UTF-8 is substituted instead of throwing, so describing a
  // bad value cannot raise a second error. Text over 40 bytes is cut to 37 plus three dots.
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

[[noreturn]] void Expected(const std::string& at, std::string_view expected, const json& got) {
  Fail(at, "expected " + std::string(expected) + ", got " + Describe(got));
}

// Refusing unknown keys turns a misspelt one into an error instead of a setting that is silently
// ignored. It also establishes that j is an object, so callers can look up members straight
// afterwards.
void CheckKeys(const json& j, const std::string& at, std::span<const std::string_view> allowed) {
  if (!j.is_object()) Expected(at, "an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    std::string list;
    for (std::string_view k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
    Fail(Child(at, it.key()), "unknown key \"" + it.key() + "\" (expected one of: " + list + ")");
  }
}

// Null means the key is absent, and callers then leave the present value alone. A key holding JSON
// null is still returned, for the reader to accept or refuse. The pointer refers into j and lives
// no longer than it.
const json* Member(const json& j, std::string_view key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

const json& Require(const json& j, std::string_view key, const std::string& at) {
  if (const json* m = Member(j, key)) return *m;
  Fail(at, "missing key \"" + std::string(key) + "\"");
}

int ReadInt(const json& v, const std::string& at) {
  // The parser stores non-negative integers as unsigned, so they are compared as such first:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) Fail(at, "integer out of range: " + Describe(v));
    return static_cast<int>(v.get<uint64_t>());
  }
  // A number written with a fraction is refused even when it is whole: 3 is accepted, 3.0 is not.
  if (!v.is_number_integer()) Expected(at, "an integer", v);
  const int64_t i = v.get<int64_t>();
  if (i < INT_MIN || i > INT_MAX) Fail(at, "integer out of range: " + Describe(v));
  return static_cast<int>(i);
}

float ReadFloat(const json& v, const std::string& at) {
  if (!v.is_number()) Expected(at, "a number", v);
  const float f = static_cast<float>(v.get<double>());
  // A double that float cannot hold, such as 1e39, becomes infinite in the cast and is stopped
  // here.
  if (!std::isfinite(f)) Fail(at, "number out of range: " + Describe(v));
  return f;
}

bool ReadBool(const json& v, const std::string& at) {
  if (!v.is_boolean()) Expected(at, "true or false", v);
  return v.get<bool>();
}

// The reference points into v, so it must not outlive the document v belongs to.
const std::string& ReadText(const json& v, const std::string& at) {
  if (!v.is_string()) Expected(at, "a string", v);
  return v.get_ref<const std::string&>();
}

template <int N>
glm::vec<N, float> ReadVector(const json& v, const std::string& at) {
  if (!v.is_array() || v.size() != N) Expected(at, "an array of " + std::to_string(N) + " numbers", v);
  glm::vec<N, float> out(0.0f);
  // NOTE: the element's pointer is only built for an error; vectors are the bulk of a scene file.
  for (int i = 0; i < N; ++i) {
    const json& e = v[static_cast<size_t>(i)];
    // A number that is out of range is therefore reported at the vector's pointer; an element of
    // the wrong type is reported at its own, such as "/position/1".
    out[i] = e.is_number() ? ReadFloat(e, at) : ReadFloat(e, Child(at, static_cast<size_t>(i)));
  }
  return out;
}

Color ReadColor(const json& v, const std::string& at) {
  static constexpr std::string_view kExpected = R"([r, g, b], [r, g, b, a] or "#rrggbb[aa]")";
  Color c;
  if (v.is_string()) {
    if (!ParseHexColor(v.get_ref<const std::string&>(), c)) Expected(at, kExpected, v);
    return c;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) Expected(at, kExpected, v);
  // The loop fills as many channels as the array has, so with three numbers alpha stays as Color's
  // constructor set it.
  float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
  for (size_t i = 0; i < v.size(); ++i) {
    const float x = ReadFloat(v[i], Child(at, i));
    if (x < 0.0f || x > 1.0f) {
      Fail(Child(at, i), "colour channels are 0..1 (\"#rrggbb\" takes bytes), got " + Describe(v[i]));
    }
    *channels[i] = x;
  }
  return c;
}

std::string FieldList(const TypeInfo& type) {
  if (type.fields.empty()) return " (it has no fields)";
  std::string list;
  for (const FieldInfo& f : type.fields) list += (list.empty() ? "" : ", ") + f.name;
  return " (its fields: " + list + ")";
}

// The object's component registered under `key` ("Type" or "Type[1]"), or null.
Component* FindComponentNamed(const SceneObject& o, std::string_view key) {
  // For "Type[1]" skip starts at 1: the first component of that type lowers it to 0 and the second
  // is returned. Components of other types do not count, because && stops before the decrement. A
  // negative index is treated as 0, the first match.
  const PathSegment seg = ParsePathSegment(key);
  int skip = std::max(seg.index, 0);
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (c.Type().name == seg.name && skip-- == 0) return &c;
  }
  return nullptr;
}

// A problem in prefab P placed by scene S reads "P: /object/name: what (placed at S: /objects/2)".
// Further placements follow, going outwards to the scene.
std::string Format(const BuildError& e, const std::string& label) {
  std::string out = (e.file.empty() ? label : e.file) + ": ";
  if (!e.problem.at.empty()) out += e.problem.at + ": ";
  out += e.problem.what;
  for (size_t i = 0; i < e.placedAt.size(); ++i) out += (i == 0 ? " (placed at " : ", placed at ") + e.placedAt[i];
  if (!e.placedAt.empty()) out += ")";
  return out;
}

// Holds the state of one build and is used for one only. open_ and group_ say whose text is being
// read, and the methods that enter a prefab or a slot change them and put them back afterwards.
// They are not put back when an error is thrown, since the whole builder is then dropped.
class SceneBuilder {
 public:
  SceneBuilder(const SceneFile& file, Scene& into, const PrefabSource& prefabs)
      : file_(file), into_(into), prefabs_(prefabs) {}

  void Build();

 private:
  struct OpenPrefab {
    std::string name;
    std::string label;
  };
  // The group prefab whose own text is being built, and what its placement puts into its slots.
  struct OpenGroup {
    // Points into the scene's own JSON, since only Build places groups.
    const json* slots;  // null when the placement fills none
    std::string slotsAt;
    std::string label;
    // The slot names met so far in the group's text. They catch a name used twice and, once the
    // text is done, a filled slot that the group does not have.
    std::set<std::string> seen;
  };

  SceneObject& BuildNode(const json& j, const std::string& at, SceneObject* parent);
  SceneObject& BuildPlain(const json& j, const std::string& at, SceneObject* parent);
  SceneObject& BuildInstance(const json& j, const std::string& at, SceneObject* parent);
  SceneObject& BuildPrefab(const SceneFile& prefab, const std::string& name, SceneObject* parent,
                           const std::string& at);
  std::shared_ptr<const SceneFile> LoadPrefab(const json& j, const std::string& at, std::string& name);
  bool IsGroupPlacement(const json& j, const std::string& at);
  void BuildGroup(const json& j, const std::string& at);
  void BuildGroupObjects(const SceneFile& prefab);
  void BuildSlot(const json& j, const std::string& at, SceneObject* parent);
  void BuildInto(const json& j, const std::string& at, SceneObject* parent);
  void CheckCycle(const std::string& name, const std::string& at) const;
  void ApplyPlacement(SceneObject& o, const json& j, const std::string& at);
  void ApplyOverrides(const PathScope& scope, const json& overrides, const std::string& at);
  void ApplyChange(SceneObject& o, const json& change, const std::string& at);
  void AddComponents(SceneObject& o, const json& j, const std::string& at);
  void AddComponent(SceneObject& o, const json& j, const std::string& at);
  void AddChildren(SceneObject& o, const json& j, const std::string& at);
  void SetFields(Component& c, const json& fields, const std::string& at);
  void SetField(Component& c, const FieldInfo& f, const json& v, const std::string& at);
  void SetValue(Component& c, const FieldInfo& f, void* value, size_t listIndex, const json& v, const std::string& at);
  void RecordReference(Component& c, const FieldInfo& f, void* value, size_t listIndex, const json& v,
                       const std::string& at);
  const std::string& CurrentFile() const { return open_.empty() ? file_.Label() : open_.back().label; }
  // The one JsonValue of the scene for this value: every instance of a prefab gets its clip tables and
  // materials shared (JsonValue copies on write), instead of a copy each.
  const JsonValue& SharedJson(const json& v);

  const SceneFile& file_;
  Scene& into_;
  const PrefabSource& prefabs_;
  SceneReferences references_;
  std::vector<SceneObject*> roots_;                 // the roots this file made
  std::vector<OpenPrefab> open_;                    // prefab instances being built, outermost first
  std::optional<OpenGroup> group_;                  // set only while the group file's own objects are built
  std::unordered_map<json, JsonValue> sharedJson_;  // by content: overrides make values of their own
  // Counts through prefabs and slots as well, so nesting spread over several files still meets
  // kMaxDepth.
  int depth_ = 0;
};

// Equal values share one JsonValue wherever they are written. The reference stays good while the
// map grows, since an unordered_map does not move its elements when it rehashes.
const JsonValue& SceneBuilder::SharedJson(const json& v) {
  auto it = sharedJson_.find(v);
  if (it == sharedJson_.end()) it = sharedJson_.emplace(v, JsonValue(v)).first;
  return it->second;
}

void SceneBuilder::Build() {
  const json& top = file_.Json();
  CheckKeys(top, "", kSceneKeys);
  const json& objects = Require(top, "objects", "");
  if (!objects.is_array()) Expected("/objects", "an array of objects", objects);
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string at = Child("/objects", i);
    if (IsGroupPlacement(objects[i], at))
      BuildGroup(objects[i], at);
    else
      roots_.push_back(&BuildNode(objects[i], at, nullptr));
  }
  // All roots exist by now, so a reference may name an object written later in the file.
  // References written inside a prefab instance have already been through BuildPrefab's own call,
  // with the instance's root as their scope.
  if (auto problem = references_.ResolveSince(0, PathScope{&roots_, nullptr})) {
    throw BuildError{*problem, problem->file, {}, false};
  }
}

// Throws instead of returning null. The caller must keep the returned pointer for as long as it
// reads the prefab's JSON. The cycle check comes before the load, so a prefab that contains itself
// is reported instead of being opened again and again.
std::shared_ptr<const SceneFile> SceneBuilder::LoadPrefab(const json& j, const std::string& at, std::string& name) {
  const std::string prefabAt = Child(at, "prefab");
  name = ReadText(j.at("prefab"), prefabAt);
  CheckCycle(name, prefabAt);
  // This text stands when there is no prefab source at all; otherwise `what` is passed along for
  // the source's own reason.
  std::string what = "no prefab folder to load \"" + name + "\" from";
  std::shared_ptr<const SceneFile> prefab = prefabs_ ? prefabs_(name, what) : nullptr;
  if (!prefab) Fail(prefabAt, what);
  return prefab;
}

// Loads the prefab to look at its keys, so a missing prefab already fails here. An entry that is
// not an object is left for BuildNode to report. A prefab that did not parse has null JSON and so
// counts as no group; BuildPrefab then reports its syntax error.
bool SceneBuilder::IsGroupPlacement(const json& j, const std::string& at) {
  if (!j.is_object() || !j.contains("prefab")) return false;
  std::string name;
  const std::shared_ptr<const SceneFile> prefab = LoadPrefab(j, at, name);
  return prefab->Json().is_object() && prefab->Json().contains("objects");
}

// A group's objects become this scene's roots, so what the group file refers to resolves with the scene's
// own references, at the end of the scene; its placement's overrides start at the roots it made.
void SceneBuilder::BuildGroup(const json& j, const std::string& at) {
  CheckKeys(j, at, kGroupKeys);
  std::string name;
  const std::shared_ptr<const SceneFile> prefab = LoadPrefab(j, at, name);
  const json* slots = Member(j, "slots");
  const std::string slotsAt = Child(at, "slots");
  if (slots && !slots->is_object()) Expected(slotsAt, "an object of slot name: objects", *slots);
  // Remembers where this group's roots begin: with 3 roots before it and 2 made by it, `made`
  // below holds entries 3 and 4 of roots_. Objects that fill a slot at the group's top level are
  // among them, so overrides can reach those too.
  const size_t first = roots_.size();
  group_ = OpenGroup{slots, slotsAt, prefab->Label(), {}};
  open_.push_back({name, prefab->Label()});
  try {
    BuildGroupObjects(*prefab);
  } catch (BuildError& e) {
    // An error from a slot's contents lies in the scene's text and was labelled by BuildSlot.
    // Adding the group's label or placement would point to the wrong file.
    if (!e.inSlot && e.file.empty()) e.file = prefab->Label();
    if (!e.inSlot) e.placedAt.push_back(file_.Label() + ": " + at);
    throw;
  }
  open_.pop_back();
  // Taken out before the reset destroys it. Only now, with the whole group text walked, is it
  // known which slots the group has.
  const std::set<std::string> seen = std::move(group_->seen);
  group_.reset();
  // Without slots the loop does not run; j.end() is there only to give the iterator a value of the
  // right type.
  for (auto it = slots ? slots->begin() : j.end(); slots && it != slots->end(); ++it) {
    if (!seen.count(it.key())) {
      Fail(Child(slotsAt, it.key()), "prefab \"" + name + "\" has no slot " + Describe(it.key()));
    }
  }
  const std::vector<SceneObject*> made(roots_.begin() + static_cast<std::ptrdiff_t>(first), roots_.end());
  if (const json* overrides = Member(j, "overrides")) {
    ApplyOverrides(PathScope{&made, nullptr}, *overrides, Child(at, "overrides"));
  }
}

void SceneBuilder::BuildGroupObjects(const SceneFile& prefab) {
  if (!prefab.SyntaxError().empty()) Fail("", prefab.SyntaxError());
  CheckKeys(prefab.Json(), "", kPrefabKeys);
  if (prefab.Json().contains("object")) Fail("/object", "a prefab holds \"object\" or \"objects\", not both");
  const json& objects = prefab.Json().at("objects");
  if (!objects.is_array()) Expected("/objects", "an array of objects", objects);
  for (size_t i = 0; i < objects.size(); ++i) BuildInto(objects[i], Child("/objects", i), nullptr);
}

// One entry of a list of objects: an object, or, in a group's own text, a slot.
void SceneBuilder::BuildInto(const json& j, const std::string& at, SceneObject* parent) {
  // Outside a group's own text group_ is empty, so an entry with a "slot" key goes to BuildNode
  // and fails there as an unknown key.
  if (group_ && j.is_object() && j.contains("slot")) return BuildSlot(j, at, parent);
  SceneObject& o = BuildNode(j, at, parent);
  // Only objects without a parent are recorded; the others are reached through their parent when
  // paths are resolved.
  if (!parent) roots_.push_back(&o);
}

// A slot's objects are written in the scene: they are built as the scene's, outside the group.
void SceneBuilder::BuildSlot(const json& j, const std::string& at, SceneObject* parent) {
  CheckKeys(j, at, kSlotKeys);
  const std::string& name = ReadText(j.at("slot"), Child(at, "slot"));
  if (!group_->seen.insert(name).second) Fail(at, "slot \"" + name + "\" appears twice");
  const json* fill = group_->slots ? Member(*group_->slots, name) : nullptr;
  // A slot that the placement does not fill makes no objects and is not an error.
  if (!fill) return;
  // The group is set aside so that the contents are read as scene text: "slot" is no longer
  // special, CurrentFile gives the scene's label and references are not marked as the group's. The
  // reset is needed because a moved-from optional still counts as set.
  OpenGroup group = std::move(*group_);
  group_.reset();
  // group_ is set only while the group is the innermost open prefab, since BuildPrefab clears it,
  // so the last entry is the group's own.
  const OpenPrefab open = open_.back();
  open_.pop_back();
  const std::string fillAt = Child(group.slotsAt, name);
  try {
    if (!fill->is_array()) Expected(fillAt, "an array of objects", *fill);
    for (size_t i = 0; i < fill->size(); ++i) BuildInto((*fill)[i], Child(fillAt, i), parent);
  } catch (BuildError& e) {
    // An error from a prefab instance inside the slot already names that prefab and keeps it; only
    // errors in the scene's own text get the scene's label.
    if (e.file.empty()) e.file = file_.Label();
    e.inSlot = true;
    throw;
  }
  open_.push_back(open);
  group_ = std::move(group);
}

SceneObject& SceneBuilder::BuildNode(const json& j, const std::string& at, SceneObject* parent) {
  if (!j.is_object()) Expected(at, "an object", j);
  // A placed prefab takes two levels, one for the placement and one for the object the prefab
  // holds, because BuildPrefab comes back through here.
  if (depth_ >= kMaxDepth) Fail(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
  ++depth_;
  SceneObject& o = j.contains("prefab") ? BuildInstance(j, at, parent) : BuildPlain(j, at, parent);
  --depth_;
  return o;
}

SceneObject& SceneBuilder::BuildPlain(const json& j, const std::string& at, SceneObject* parent) {
  CheckKeys(j, at, kObjectKeys);
  SceneObject& o = into_.CreateObject(ReadText(Require(j, "name", at), Child(at, "name")), parent);
  ApplyPlacement(o, j, at);
  AddComponents(o, j, at);
  AddChildren(o, j, at);
  return o;
}

// The prefab is built completely first, and the placement's own settings go on top. Overrides come
// before the placement's components and children, so their paths find only what the prefab made.
// References written in the placement are recorded after the prefab's were resolved, so they
// resolve in the scope of the file that places it.
SceneObject& SceneBuilder::BuildInstance(const json& j, const std::string& at, SceneObject* parent) {
  CheckKeys(j, at, kInstanceKeys);
  std::string name;
  const std::shared_ptr<const SceneFile> prefab = LoadPrefab(j, at, name);
  // An instance must give back one root. A group named as a child, as a prefab's object or inside
  // a slot ends up here and is refused.
  if (prefab->Json().is_object() && prefab->Json().contains("objects")) {
    Fail(Child(at, "prefab"), "prefab \"" + name + "\" holds several objects: only a scene's objects place it");
  }
  SceneObject& root = BuildPrefab(*prefab, name, parent, at);
  ApplyPlacement(root, j, at);
  if (const json* overrides = Member(j, "overrides")) {
    ApplyOverrides(PathScope{nullptr, &root}, *overrides, Child(at, "overrides"));
  }
  AddComponents(root, j, at);
  AddChildren(root, j, at);
  return root;
}

void SceneBuilder::CheckCycle(const std::string& name, const std::string& at) const {
  auto first = std::find_if(open_.begin(), open_.end(), [&](const OpenPrefab& p) { return p.name == name; });
  // The chain starts at the repeated name and leaves out prefabs opened before it: with A, B and C
  // open, placing B gives "B -> C -> B".
  if (first == open_.end()) return;
  std::string chain;
  for (auto it = first; it != open_.end(); ++it) chain += it->name + " -> ";
  Fail(at, "prefab cycle: " + chain + name);
}

SceneObject& SceneBuilder::BuildPrefab(const SceneFile& prefab, const std::string& name, SceneObject* parent,
                                       const std::string& at) {
  // Taken before open_ grows, so that it names the file holding the placement and not the prefab
  // itself.
  const std::string placedAt = CurrentFile() + ": " + at;
  open_.push_back({name, prefab.Label()});
  std::optional<OpenGroup> group = std::move(group_);  // a group's slots are its own text's, not its parts'
  // Moving out of an optional leaves it set, so without this BuildInto would still look for slots
  // in the part's text.
  group_.reset();
  SceneObject* root = nullptr;
  try {
    if (!prefab.SyntaxError().empty()) Fail("", prefab.SyntaxError());
    CheckKeys(prefab.Json(), "", kPrefabKeys);
    // References recorded before this mark belong to the files around the instance and must wait
    // for their own scope.
    const size_t mark = references_.Mark();
    root = &BuildNode(Require(prefab.Json(), "object", ""), "/object", parent);
    // The instance's root is the scope, so two instances of one prefab each refer to their own
    // objects. The error is thrown inside the try so that the handler adds the prefab's label and
    // the placement.
    if (auto problem = references_.ResolveSince(mark, PathScope{nullptr, root})) {
      throw BuildError{*problem, {}, {}, false};
    }
  } catch (BuildError& e) {
    if (e.file.empty()) e.file = prefab.Label();
    e.placedAt.push_back(placedAt);
    throw;
  }
  open_.pop_back();
  group_ = std::move(group);
  return *root;
}

// Sets only what is written, so it serves new objects, instances and overrides alike: a key left
// out keeps the value the object already has.
void SceneBuilder::ApplyPlacement(SceneObject& o, const json& j, const std::string& at) {
  if (const json* v = Member(j, "name")) o.name = ReadText(*v, Child(at, "name"));
  if (const json* v = Member(j, "tag")) o.tag = ReadText(*v, Child(at, "tag"));
  if (const json* v = Member(j, "layer")) {
    o.layer = ReadInt(*v, Child(at, "layer"));
    if (o.layer < 0 || o.layer > 31) Fail(Child(at, "layer"), "expected a layer 0..31, got " + Describe(*v));
  }
  if (const json* v = Member(j, "active")) o.SetActive(ReadBool(*v, Child(at, "active")));
  if (const json* v = Member(j, "position")) o.transform.localPosition = ReadVector<3>(*v, Child(at, "position"));
  if (const json* v = Member(j, "rotation")) {
    o.transform.localRotation = EulerToQuat(ReadVector<3>(*v, Child(at, "rotation")));
  }
  if (const json* v = Member(j, "scale")) o.transform.localScale = ReadVector<3>(*v, Child(at, "scale"));
}

void SceneBuilder::ApplyOverrides(const PathScope& scope, const json& overrides, const std::string& at) {
  if (!overrides.is_object()) Expected(at, "an object of path: changes", overrides);
  struct Target {
    SceneObject* object;
    const json* change;
    std::string at;
  };
  // Every path is found before any change applies, so a renaming override cannot hide another's target.
  std::vector<Target> targets;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string what;
    SceneObject* o = ResolvePath(scope, it.key(), what);
    if (!o) Fail(Child(at, it.key()), "override path \"" + it.key() + "\": " + what);
    targets.push_back({o, &*it, Child(at, it.key())});
  }
  // Changes apply in the sorted order of their paths, not as written, because nlohmann::json keeps
  // an object's members sorted by key.
  for (const Target& t : targets) ApplyChange(*t.object, *t.change, t.at);
}

void SceneBuilder::ApplyChange(SceneObject& o, const json& change, const std::string& at) {
  CheckKeys(change, at, kChangeKeys);
  ApplyPlacement(o, change, at);
  const json* fields = Member(change, "fields");
  if (!fields) return;
  const std::string fieldsAt = Child(at, "fields");
  if (!fields->is_object()) Expected(fieldsAt, "an object of component type: fields", *fields);
  // Keys name components the object already has: {"Type[1]": {"x": 2}} sets x on its second Type
  // and leaves its other fields alone.
  for (auto it = fields->begin(); it != fields->end(); ++it) {
    const std::string componentAt = Child(fieldsAt, it.key());
    Component* c = FindComponentNamed(o, it.key());
    if (!c) Fail(componentAt, "\"" + o.name + "\" has no component " + it.key());
    SetFields(*c, *it, componentAt);
  }
}

void SceneBuilder::AddComponents(SceneObject& o, const json& j, const std::string& at) {
  const json* list = Member(j, "components");
  if (!list) return;
  const std::string listAt = Child(at, "components");
  if (!list->is_array()) Expected(listAt, "an array of components", *list);
  for (size_t i = 0; i < list->size(); ++i) AddComponent(o, (*list)[i], Child(listAt, i));
}

void SceneBuilder::AddComponent(SceneObject& o, const json& j, const std::string& at) {
  CheckKeys(j, at, kComponentKeys);
  const json& typeName = Require(j, "type", at);
  const std::string typeAt = Child(at, "type");
  const TypeInfo* type = TypeRegistry::Instance().Find(ReadText(typeName, typeAt));
  if (!type) Fail(typeAt, "unknown component type " + Describe(typeName));
  if (!type->create) Fail(typeAt, "component type " + type->name + " cannot be made from a file");
  Component& c = o.AddComponent(*type);
  if (const json* v = Member(j, "enabled")) c.SetEnabled(ReadBool(*v, Child(at, "enabled")));
  if (const json* v = Member(j, "fields")) SetFields(c, *v, Child(at, "fields"));
}

void SceneBuilder::AddChildren(SceneObject& o, const json& j, const std::string& at) {
  const json* list = Member(j, "children");
  if (!list) return;
  const std::string listAt = Child(at, "children");
  if (!list->is_array()) Expected(listAt, "an array of objects", *list);
  // Going through BuildInto lets a group's text have a slot among an object's children; what fills
  // it then becomes children of o.
  for (size_t i = 0; i < list->size(); ++i) BuildInto((*list)[i], Child(listAt, i), &o);
}

void SceneBuilder::SetFields(Component& c, const json& fields, const std::string& at) {
  if (!fields.is_object()) Expected(at, "an object of field values", fields);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string fieldAt = Child(at, it.key());
    const FieldInfo* f = c.Type().FindField(it.key());
    if (!f) Fail(fieldAt, "unknown field \"" + it.key() + "\" of " + c.Type().name + FieldList(c.Type()));
    SetField(c, *f, *it, fieldAt);
  }
}

void SceneBuilder::SetField(Component& c, const FieldInfo& f, const json& v, const std::string& at) {
  void* field = f.address(c);
  if (!f.isList) return SetValue(c, f, field, PendingReference::kNotInList, v, at);
  if (!v.is_array()) Expected(at, "an array (the field is a list)", v);
  // The written list replaces the old one whole: 2 values over a list of 5 leave 2. Resizing must
  // come before listAt, since it may move the elements.
  f.listResize(field, v.size());
  for (size_t i = 0; i < v.size(); ++i) SetValue(c, f, f.listAt(field, i), i, v[i], Child(at, i));
}

void SceneBuilder::SetValue(Component& c, const FieldInfo& f, void* value, size_t listIndex, const json& v,
                            const std::string& at) {
  // value points to the field itself or to one element of its list. The casts rely on the
  // registered kind matching the C++ type behind that address.
  switch (f.kind) {
    case FieldKind::Int:
      *static_cast<int*>(value) = ReadInt(v, at);
      return;
    case FieldKind::Float:
      *static_cast<float*>(value) = ReadFloat(v, at);
      return;
    case FieldKind::Bool:
      *static_cast<bool*>(value) = ReadBool(v, at);
      return;
    case FieldKind::Text:
      *static_cast<std::string*>(value) = ReadText(v, at);
      return;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(value) = ReadVector<2>(v, at);
      return;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(value) = ReadVector<3>(v, at);
      return;
    case FieldKind::Vec4:
      *static_cast<Vec4*>(value) = ReadVector<4>(v, at);
      return;
    case FieldKind::Color:
      *static_cast<Color*>(value) = ReadColor(v, at);
      return;
    case FieldKind::Json:
      *static_cast<JsonValue*>(value) = SharedJson(v);
      return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      RecordReference(c, f, value, listIndex, v, at);
      return;
  }
}

void SceneBuilder::RecordReference(Component& c, const FieldInfo& f, void* value, size_t listIndex, const json& v,
                                   const std::string& at) {
  // Null needs no lookup, so the handle is cleared at once. On a prefab instance this undoes a
  // reference that the prefab's build had already resolved.
  if (v.is_null()) {
    f.handleId(value) = HandleId{};
    return;
  }
  const bool toComponent = f.kind == FieldKind::ComponentRef;
  if (!v.is_object() || !v.contains("ref")) {
    Expected(at,
             toComponent ? R"({"ref": "Path"}, {"ref": "Path", "component": "Type"} or null)"
                         : R"({"ref": "Path/To/Object"} or null)",
             v);
  }
  // "component" is accepted only where the field holds a component; an object reference that has
  // it fails as an unknown key.
  CheckKeys(v, at,
            toComponent ? std::span<const std::string_view>(kComponentRefKeys)
                        : std::span<const std::string_view>(kObjectRefKeys));
  // Keeps the component, field and list index instead of the value's address, which a resize of
  // the list could make stale. typeid(void) marks that no component type was named.
  PendingReference r{&c, &f, listIndex, ReadText(v.at("ref"), Child(at, "ref")), typeid(void), 0, at, {}};
  // A group's references are resolved at the end of Build, when BuildGroup's handler can no longer
  // add the label, so it travels with the reference.
  if (group_) r.file = group_->label;
  if (const json* named = toComponent ? Member(v, "component") : nullptr) {
    const std::string componentAt = Child(at, "component");
    const PathSegment seg = ParsePathSegment(ReadText(*named, componentAt));
    const TypeInfo* type = TypeRegistry::Instance().Find(seg.name);
    if (!type) Fail(componentAt, "unknown component type \"" + std::string(seg.name) + "\"");
    // A named type must be the field's type or derive from it: check on a throwaway instance.
    const std::unique_ptr<Component> sample = type->create ? type->create() : nullptr;
    // A type that cannot be created gives no sample to test and is refused like one of the wrong
    // type.
    if (!sample || !f.accepts(*sample)) {
      Fail(componentAt,
           "field \"" + f.name + "\" holds " + RegisteredTypeName(f.componentType) + " references, not " + type->name);
    }
    r.componentType = type->type;
    r.componentIndex = std::max(seg.index, 0);
  }
  references_.Add(std::move(r));
}

}  // namespace

// Text that does not parse does not make the constructor throw: the message is kept in
// syntaxError_ and the JSON stays null, to be reported when the file is built as a scene or a
// prefab.
SceneFile::SceneFile(std::string label, std::string_view text)
    : label_(std::move(label)), json_(std::make_unique<json>()) {
  try {
    *json_ = json::parse(text);
  } catch (const json::parse_error& e) {
    const std::string what = e.what();
    const size_t at = what.find("parse error at ");
    syntaxError_ = at == std::string::npos ? what : what.substr(at + 15);
  } catch (const std::exception& e) {
    syntaxError_ = e.what();
  }
}

SceneFile::~SceneFile() = default;

// Returns an empty string on success and one message otherwise; whatever the build throws is
// turned into text here. After a failure `into` may hold part of the scene.
std::string SceneFile::BuildScene(Engine& engine, Scene& into, const PrefabSource& prefabs) const {
  assert(&into.GetEngine() == &engine && "the moments held must be those of the scene's engine");
  if (!syntaxError_.empty()) return label_ + ": " + syntaxError_;
  // Declared outside the try, so the engine's moments stay held from before the first object is
  // made until the function returns, on the failing paths too. Fields and references are still
  // incomplete during that time.
  Engine::MomentHold hold(engine);
  try {
    SceneBuilder(*this, into, prefabs).Build();
    return {};
  } catch (const BuildError& e) {
    return Format(e, label_);
  } catch (const std::exception& e) {
    return label_ + ": " + e.what();
  } catch (...) {
    return label_ + ": unexpected failure while building";
  }
}

}  // namespace sg
