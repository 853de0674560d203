/*
 * Turns the JSON fields of a controller into an AnimationGraph: parameters, states with their
 * tracks, poses and events, and transitions that refer to states and parameters by index. Parse
 * runs one GraphParser over the fields in a fixed order, since later fields look up names that
 * earlier ones declared. A part that cannot be used is reported with its path in the shared error
 * list and left out, while the parts beside it are kept. Key values of the different shapes end up
 * in one Vec4, so a track needs a single key type.
 */
#include "engine/animation/AnimationGraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace sg {
namespace {

using json = nlohmann::json;

constexpr float kMinLoopLength = 1e-3f;  // a shorter looping clip would spin the sweep for nothing
// Tolerance in seconds when an event time is compared with the clip length: with length 1, an
// event at 1.000005 still counts as being at the end, one at 1.2 does not.
constexpr float kTimeSlack = 1e-5f;

// What a key's JSON value must look like. It is chosen from the track's property before the keys
// are read, and it also decides which components of the Vec4 are filled.
enum class Shape { Number, Flag, Vec2, Vec3, Vec4, Color };

// Shortens a JSON value for an error message. Text over 40 characters is cut to 37 plus three
// dots, so a large array written in the wrong place does not flood the log.
std::string Describe(const json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Reads two hex digits starting at `at` into 0..1: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is
// about 0.502. The caller must make sure that two characters are there; `out` is untouched when a
// digit is bad.
bool HexByte(std::string_view text, size_t at, float& out) {
  int value = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    value = value * 16 + digit;
  }
  out = static_cast<float>(value) / 255.0f;
  return true;
}

// "#rrggbb" or "#rrggbbaa".
bool HexColor(std::string_view text, Vec4& out) {
  // The length check also guards HexByte's reads: after '#' there are exactly 6 or 8 characters,
  // so each pair is complete.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Opaque unless a fourth pair overwrites it: with 7 characters the loop below stops after i = 2,
  // with 9 it goes on to i = 3, the alpha.
  out.w = 1.0f;
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    if (!HexByte(text, 1 + i * 2, out[static_cast<int>(i)])) return false;
  return true;
}

// Fills only as many components as the array has and leaves the others as the caller set them.
// maxCount must not exceed 4, the size of the Vec4. A failure may leave `out` partly written, so
// it must not be used then.
bool Numbers(const json& j, size_t minCount, size_t maxCount, Vec4& out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  return true;
}

// Converts one JSON value to the common Vec4 form: a number goes to x, a flag to x as 1 or 0, and
// unused components stay 0. Returns false without logging, because the caller knows the path and
// builds the message with ShapeName.
bool ReadValue(const json& j, Shape shape, Vec4& out) {
  out = Vec4(0.0f);
  switch (shape) {
    case Shape::Number:
      if (!j.is_number()) return false;
      out.x = j.get<float>();
      return true;
    case Shape::Flag:
      if (!j.is_boolean()) return false;
      out.x = j.get<bool>() ? 1.0f : 0.0f;
      return true;
    case Shape::Vec2:
      return Numbers(j, 2, 2, out);
    case Shape::Vec3:
      return Numbers(j, 3, 3, out);
    case Shape::Vec4:
      return Numbers(j, 4, 4, out);
    case Shape::Color:
      if (j.is_string()) return HexColor(j.get<std::string>(), out);
      // Set before Numbers runs, so an array of three keeps alpha 1: [1, 0.5, 0] becomes (1, 0.5,
      // 0, 1), while a fourth number replaces it.
      out.w = 1.0f;
      return Numbers(j, 3, 4, out);
  }
  return false;
}

const char* ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Number:
      return "a number";
    case Shape::Flag:
      return "true or false";
    case Shape::Vec2:
      return "an array of 2 numbers";
    case Shape::Vec3:
      return "an array of 3 numbers";
    case Shape::Vec4:
      return "an array of 4 numbers";
    case Shape::Color:
      return "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")";
  }
  return "";
}

// Uses %g so that a time reads as it was probably written, 0.5 rather than 0.500000.
std::string Seconds(float t) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", t);
  return text;
}

// Returns a pointer into `obj`, valid as long as `obj` is, or nullptr for an absent key. A key
// written as null is present, so the readers below report it as a wrong type instead of using the
// default.
const json* Member(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Builds the graph in place through references, so graph and error list must outlive the parser.
// Its readers share one convention: false, nullopt or -1 means the error has been recorded and the
// caller drops the part without logging again. An absent optional key is a success that keeps the
// value already in `out`.
class GraphParser {
 public:
  GraphParser(AnimationGraph& graph, std::vector<std::string>& errors) : g_(graph), errors_(errors) {}

  void Parameters(const json& j);
  void States(const json& j);
  void AnyState(const json& j);
  void Default(std::string_view name);

 private:
  // Paths follow the JSON from the field down, such as "states/0/tracks/1/keys/2/t", with indices
  // counted as in the scene file.
  void Error(const std::string& path, const std::string& what) { errors_.push_back(path + ": " + what); }
  void CheckKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> keys);
  bool Number(const json& obj, const char* key, const std::string& path, float& out);
  bool Text(const json& obj, const char* key, const std::string& path, std::string& out);
  int Param(const std::string& name, ParamKind kind, const std::string& path);
  void StateBody(const json& j, const std::string& path, AnimationState& state);
  void FinishClip(const std::string& path, bool lengthGiven, AnimationState& state);
  std::optional<AnimationTrack> Track(const json& j, const std::string& path);
  bool ReadProperty(const std::string& property, const std::string& path, AnimationTrack& track, Shape& shape);
  bool FieldProperty(const std::string& property, size_t dot, const std::string& path, AnimationTrack& track,
                     Shape& shape);
  bool Keys(const json& j, const std::string& path, Shape shape, AnimationTrack& track);
  std::optional<ProceduralPose> Pose(const json& j, const std::string& path, bool inState);
  std::optional<AnimationEvent> Event(const json& j, const std::string& path);
  bool EventArg(const json& j, const std::string& path, MethodArg& arg);
  void Transitions(const json* j, const std::string& path, std::vector<AnimationTransition>& out);
  std::optional<AnimationTransition> Transition(const json& j, const std::string& path);
  bool Conditions(const json& j, const std::string& path, std::vector<AnimationCondition>& out);
  bool FloatCondition(const json& j, const std::string& path, std::vector<AnimationCondition>& out);

  AnimationGraph& g_;
  std::vector<std::string>& errors_;
};

// Reports misspelt keys but returns nothing: the part is still used, with the default for the key
// that was meant. Each new key of the format has to be added to the list at the matching call, or
// using it logs an error.
void GraphParser::CheckKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> keys) {
  for (const auto& item : obj.items())
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
      Error(path, "unknown key \"" + item.key() + "\"");
}

// An absent key returns true and leaves `out` alone, so callers put the default there first. Where
// a key is required, they check for it themselves.
bool GraphParser::Number(const json& obj, const char* key, const std::string& path, float& out) {
  const json* v = Member(obj, key);
  if (!v) return true;
  if (!v->is_number()) {
    Error(path + "/" + key, "expected a number, got " + Describe(*v));
    return false;
  }
  out = v->get<float>();
  return true;
}

bool GraphParser::Text(const json& obj, const char* key, const std::string& path, std::string& out) {
  const json* v = Member(obj, key);
  if (!v) return true;
  if (!v->is_string()) {
    Error(path + "/" + key, "expected a string, got " + Describe(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

// Finds the parameter or declares it by this use, and returns its index in g_.params, or -1 after
// logging. An index is kept rather than a reference because declaring another parameter may move
// the vector's storage. A name has one kind throughout the graph: "Soar" declared as a trigger
// cannot be used by a float condition.
int GraphParser::Param(const std::string& name, ParamKind kind, const std::string& path) {
  if (name.empty()) {
    Error(path, "empty parameter name");
    return -1;
  }
  const int found = g_.FindParam(name);
  if (found < 0) {
    g_.params.emplace_back().name = name;
    g_.params.back().kind = kind;
    return static_cast<int>(g_.params.size()) - 1;
  }
  if (g_.params[static_cast<size_t>(found)].kind != kind) {
    Error(path, "parameter \"" + name + "\" is " + ParamKindName(g_.params[static_cast<size_t>(found)].kind) +
                    ", used here as " + ParamKindName(kind));
    return -1;
  }
  return found;
}

void GraphParser::Parameters(const json& j) {
  // A null field counts as not given and is no error; the same holds for states and anyState.
  if (j.is_null()) return;
  if (!j.is_object()) {
    Error("parameters", "expected an object of name: default, got " + Describe(j));
    return;
  }
  for (const auto& item : j.items()) {
    const json& v = item.value();
    AnimationParam p;
    p.name = item.key();
    if (v.is_boolean()) {
      p.kind = ParamKind::Bool;
      p.flag = v.get<bool>();
    } else if (v.is_number()) {
      p.number = v.get<float>();
    } else if (v == "trigger") {
      p.kind = ParamKind::Trigger;
    } else {
      Error("parameters/" + item.key(), "expected a number, true/false or \"trigger\", got " + Describe(v));
      continue;
    }
    // Added without a lookup: this runs before any use can declare a name, and keys within one
    // JSON object are unique. Declared parameters therefore come before those declared by use.
    g_.params.push_back(std::move(p));
  }
}

// Works in two passes: the first registers the names, the second reads the bodies. A state without
// a usable name, or with a name already taken, is left out whole, and transitions to a repeated
// name lead to the first state that has it.
void GraphParser::States(const json& j) {
  if (j.is_null()) return;
  if (!j.is_array()) {
    Error("states", "expected an array of states, got " + Describe(j));
    return;
  }
  // Every name first, so transitions may point forward.
  std::vector<std::pair<const json*, std::string>> bodies;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string path = "states/" + std::to_string(i);
    const json* name = j[i].is_object() ? Member(j[i], "name") : nullptr;
    if (!name || !name->is_string() || name->get<std::string>().empty()) {
      Error(path, "expected a state object with a non-empty \"name\"");
    } else if (g_.FindState(name->get<std::string>()) >= 0) {
      Error(path + "/name", "a second state named \"" + name->get<std::string>() + "\"");
    } else {
      g_.states.emplace_back().name = name->get<std::string>();
      // Pushed together with the state, so bodies[i] belongs to g_.states[i] even when entries
      // were skipped. The path keeps the position in the file: if entry 1 has no name, entry 2
      // becomes state 1 but its errors still say "states/2".
      bodies.emplace_back(&j[i], path);
    }
  }
  // StateBody holds a reference into g_.states, which is valid because no state is added during
  // this pass.
  for (size_t i = 0; i < bodies.size(); ++i) StateBody(*bodies[i].first, bodies[i].second, g_.states[i]);
}

// Reads tracks, poses and events before the length, since FinishClip may derive the length from
// them. Each bad entry is dropped alone and the rest of the state stays.
void GraphParser::StateBody(const json& j, const std::string& path, AnimationState& state) {
  CheckKeys(j, path,
            {"name", "length", "loop", "tracks", "events", "transitions", "procedural", "target", "amplitude",
             "frequency", "axis", "param"});
  if (const json* tracks = Member(j, "tracks")) {
    if (!tracks->is_array()) Error(path + "/tracks", "expected an array of tracks, got " + Describe(*tracks));
    for (size_t i = 0; tracks->is_array() && i < tracks->size(); ++i) {
      const std::string at = path + "/tracks/" + std::to_string(i);
      const json& t = (*tracks)[i];
      // An entry with a "procedural" key is a pose, whatever else it holds; tracks and poses share
      // the array in the file but are stored in separate lists.
      if (t.is_object() && t.contains("procedural")) {
        if (auto pose = Pose(t, at, false)) state.poses.push_back(*pose);
      } else if (auto track = Track(t, at)) {
        state.tracks.push_back(std::move(*track));
      }
    }
  }
  if (j.contains("procedural")) {
    // The state object itself is read as the pose here, so its "target", "amplitude" and so on
    // belong to this shorthand and not to the tracks.
    if (auto pose = Pose(j, path, true)) state.poses.push_back(*pose);
  }
  if (const json* events = Member(j, "events")) {
    if (!events->is_array()) Error(path + "/events", "expected an array of events, got " + Describe(*events));
    for (size_t i = 0; events->is_array() && i < events->size(); ++i)
      if (auto e = Event((*events)[i], path + "/events/" + std::to_string(i))) state.events.push_back(std::move(*e));
  }
  const json* loop = Member(j, "loop");
  if (loop && !loop->is_boolean()) Error(path + "/loop", "expected true or false, got " + Describe(*loop));
  state.loop = loop && loop->is_boolean() && loop->get<bool>();
  // -1 stands for "not given". An absent key or a wrong type leaves it so, and a negative length
  // such as -2 is reported and then treated the same way, so FinishClip derives the length in
  // these cases.
  state.length = -1.0f;
  if (Number(j, "length", path, state.length) && j.contains("length") && state.length < 0.0f)
    Error(path + "/length", "a clip cannot be shorter than 0 s");
  FinishClip(path, state.length >= 0.0f, state);
  Transitions(Member(j, "transitions"), path + "/transitions", state.transitions);
}

// Settles the length (by default the last key or event) and checks the events against it.
void GraphParser::FinishClip(const std::string& path, bool lengthGiven, AnimationState& state) {
  if (!lengthGiven) {
    state.length = 0.0f;
    // back() needs at least one key and is the latest one only because Keys refuses an empty array
    // and sorts by time. Events are not sorted yet, hence the maximum over them below.
    for (const AnimationTrack& t : state.tracks) state.length = std::max(state.length, t.keys.back().t);
    for (const AnimationEvent& e : state.events) state.length = std::max(state.length, e.t);
  }
  // Poses add nothing to a derived length, so a looping state made only of poses ends up here with
  // length 0 unless it gives a "length" of its own.
  if (state.loop && state.length < kMinLoopLength) {
    Error(path + "/loop", "a looping clip needs a length of at least 1 ms; it plays once");
    state.loop = false;
  }
  // Can only remove something when the length was given: a derived length is at least the time of
  // the latest event.
  std::erase_if(state.events, [&](const AnimationEvent& e) {
    if (e.t <= state.length + kTimeSlack) return false;
    Error(path + "/events", "event \"" + e.method + "\" at " + Seconds(e.t) + " s lies past the clip's end");
    return true;
  });
  // The controller fires events by walking this list forward, so it must be in time order. Stable,
  // so events at the same time keep their order in the file: A at 0.5, B at 0.2, C at 0.5 becomes
  // B, A, C.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.t < b.t; });
}

// The property has to be read before the keys because it decides their shape. A missing "property"
// stays empty and is refused by ReadProperty as unknown.
std::optional<AnimationTrack> GraphParser::Track(const json& j, const std::string& path) {
  if (!j.is_object()) {
    Error(path, "expected a track object, got " + Describe(j));
    return std::nullopt;
  }
  CheckKeys(j, path, {"target", "property", "keys"});
  AnimationTrack track;
  std::string property;
  if (!Text(j, "target", path, track.target) || !Text(j, "property", path, property)) return std::nullopt;
  Shape shape = Shape::Number;
  if (!ReadProperty(property, path + "/property", track, shape)) return std::nullopt;
  const json* keys = Member(j, "keys");
  // Missing keys are passed on as a null value, which Keys refuses with the same message as an
  // empty array.
  if (!Keys(keys ? *keys : json(), path + "/keys", shape, track)) return std::nullopt;
  return track;
}

// Settles three things together: where the track writes, whether it steps, and which shape its
// keys must have. The fixed names are tried first; only then is the text taken as "Type.field".
bool GraphParser::ReadProperty(const std::string& property, const std::string& path, AnimationTrack& track,
                               Shape& shape) {
  static const std::pair<const char*, TrackProperty> kTransform[] = {
      {"localPosition", TrackProperty::LocalPosition},
      {"localEulerAngles", TrackProperty::LocalEulerAngles},
      {"localScale", TrackProperty::LocalScale}};
  for (const auto& [name, value] : kTransform) {
    if (property != name) continue;
    track.property = value;
    shape = Shape::Vec3;
    return true;
  }
  if (property == "active") {
    track.property = TrackProperty::Active;
    track.step = true;
    shape = Shape::Flag;
    return true;
  }
  // Splits at the first dot, so anything after it, further dots included, is looked up as the
  // field name.
  const size_t dot = property.find('.');
  if (dot == std::string::npos) {
    Error(path, "unknown property \"" + property +
                    "\" (localPosition, localEulerAngles, localScale, active or \"Type.field\")");
    return false;
  }
  return FieldProperty(property, dot, path, track, shape);
}

// "Type.field": a registered field of a component type, checked now and bound per target at creation.
bool GraphParser::FieldProperty(const std::string& property, size_t dot, const std::string& path, AnimationTrack& track,
                                Shape& shape) {
  track.property = TrackProperty::Field;
  // The component type must be registered before a graph that names it is parsed; otherwise the
  // track is left out.
  track.componentType = TypeRegistry::Instance().Find(std::string_view(property).substr(0, dot));
  if (!track.componentType) {
    Error(path, "no component type \"" + property.substr(0, dot) + "\"");
    return false;
  }
  track.field = track.componentType->FindField(std::string_view(property).substr(dot + 1));
  // List fields are refused because a key holds one value of at most four components.
  if (!track.field || track.field->isList) {
    Error(path, track.componentType->name + " has no single field \"" + property.substr(dot + 1) + "\"");
    return false;
  }
  switch (track.field->kind) {
    case FieldKind::Float:
      shape = Shape::Number;
      break;
    case FieldKind::Int:
      // Ints share the key shape of floats; `step` is what keeps them from being blended.
      shape = Shape::Number, track.step = true;
      break;
    case FieldKind::Bool:
      shape = Shape::Flag, track.step = true;
      break;
    case FieldKind::Vec2:
      shape = Shape::Vec2;
      break;
    case FieldKind::Vec3:
      shape = Shape::Vec3;
      break;
    case FieldKind::Vec4:
      shape = Shape::Vec4;
      break;
    case FieldKind::Color:
      shape = Shape::Color;
      break;
    default:
      Error(path, "field \"" + property + "\" is not a number, flag, vector or colour");
      return false;
  }
  return true;
}

// Unlike a bad track in a state, a bad key is not skipped alone: it fails the whole track, since
// the motion without it would differ from what was written. Success guarantees at least one key,
// times of 0 or more, and time order.
bool GraphParser::Keys(const json& j, const std::string& path, Shape shape, AnimationTrack& track) {
  if (!j.is_array() || j.empty()) {
    Error(path, "expected a non-empty array of keys {\"t\": seconds, \"v\": value}");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = path + "/" + std::to_string(i);
    const json& k = j[i];
    Keyframe key;
    // Both keys must be checked here: Number accepts a missing "t", and k["v"] on a const object
    // is undefined behaviour when the key is absent.
    if (!k.is_object() || !k.contains("t") || !k.contains("v")) {
      Error(at, "expected {\"t\": seconds, \"v\": value}, got " + Describe(k));
      return false;
    }
    CheckKeys(k, at, {"t", "v"});
    if (!Number(k, "t", at, key.t)) return false;
    if (key.t < 0.0f) {
      Error(at + "/t", "a key cannot lie before 0 s");
      return false;
    }
    if (!ReadValue(k["v"], shape, key.v)) {
      Error(at + "/v", std::string("expected ") + ShapeName(shape) + ", got " + Describe(k["v"]));
      return false;
    }
    track.keys.push_back(key);
  }
  // Stable, so two keys at the same time keep the order in which they were written.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.t < b.t; });
  return true;
}

// A POSE in a state's tracks, or the shorthand written in the state itself (whose keys the state checks).
std::optional<ProceduralPose> GraphParser::Pose(const json& j, const std::string& path, bool inState) {
  if (!inState) CheckKeys(j, path, {"procedural", "target", "amplitude", "frequency", "axis", "param"});
  PoseKind kind;
  // Requires the "procedural" key to exist, as indexing a const object with a missing key is
  // undefined. StateBody checks for it before both calls.
  const json& name = j["procedural"];
  if (!name.is_string() || !PoseKindFromName(name.get<std::string>(), kind)) {
    Error(path + "/procedural", "expected \"bob\", \"flap\", \"lean\" or \"spin\", got " + Describe(name));
    return std::nullopt;
  }
  // Starts from the defaults of the kind; the readers below replace only what is written, so
  // {"procedural": "bob", "frequency": 2} changes the frequency alone.
  ProceduralPose pose = DefaultPose(kind);
  std::string param;
  if (!Text(j, "target", path, pose.target) || !Number(j, "amplitude", path, pose.amplitude) ||
      !Number(j, "frequency", path, pose.frequency) || !Text(j, "param", path, param))
    return std::nullopt;
  if (const json* axis = Member(j, "axis")) {
    Vec4 v;
    // The length is tested before normalizing, because a zero axis would divide by zero. Any other
    // length is accepted and scaled to 1: [0, 2, 0] becomes [0, 1, 0].
    if (!ReadValue(*axis, Shape::Vec3, v) || glm::length(Vec3(v)) < 1e-6f) {
      Error(path + "/axis", "expected a non-zero array of 3 numbers, got " + Describe(*axis));
      return std::nullopt;
    }
    pose.axis = glm::normalize(Vec3(v));
  }
  // Comes last, so a pose dropped for a bad axis or number does not declare its parameter. An
  // empty name counts as no parameter.
  if (!param.empty() && (pose.param = Param(param, ParamKind::Float, path + "/param")) < 0) return std::nullopt;
  return pose;
}

std::optional<AnimationEvent> GraphParser::Event(const json& j, const std::string& path) {
  AnimationEvent e;
  if (!j.is_object() || !j.contains("t") || !j.contains("method")) {
    Error(path, "expected {\"t\": seconds, \"method\": name}, got " + Describe(j));
    return std::nullopt;
  }
  CheckKeys(j, path, {"t", "method", "arg"});
  if (!Number(j, "t", path, e.t) || !Text(j, "method", path, e.method)) return std::nullopt;
  if (e.t < 0.0f || e.method.empty()) {
    Error(path, "an event needs a time of 0 s or more and a method name");
    return std::nullopt;
  }
  // Without "arg", e.arg keeps its initial value. An argument of an unsupported type drops the
  // event, so the method is not called with something other than what was written.
  if (const json* arg = Member(j, "arg"); arg && !EventArg(*arg, path + "/arg", e.arg)) return std::nullopt;
  return e;
}

bool GraphParser::EventArg(const json& j, const std::string& path, MethodArg& arg) {
  // Integers must be tested first because is_number is true for them too. The spelling in the file
  // picks the type: 3 is passed as an int, 3.0 as a float. An int must fit, so 3000000000, above
  // 2147483647, is refused.
  if (j.is_number_integer()) {
    const auto n = j.get<long long>();
    if (n < INT_MIN || n > INT_MAX) {
      Error(path, "integer out of range");
      return false;
    }
    arg = static_cast<int>(n);
  } else if (j.is_number()) {
    arg = j.get<float>();
  } else if (j.is_boolean()) {
    arg = j.get<bool>();
  } else if (j.is_string()) {
    arg = j.get<std::string>();
  } else {
    Error(path, "expected a number, true/false or a string, got " + Describe(j));
    return false;
  }
  return true;
}

void GraphParser::AnyState(const json& j) {
  if (!j.is_null()) Transitions(&j, "anyState", g_.anyState);
}

// Keeps the order of the file, which is the priority order: the controller takes at most one
// transition per advance, checking them in sequence. A null pointer means the key was absent.
void GraphParser::Transitions(const json* j, const std::string& path, std::vector<AnimationTransition>& out) {
  if (!j) return;
  if (!j->is_array()) {
    Error(path, "expected an array of transitions, got " + Describe(*j));
    return;
  }
  for (size_t i = 0; i < j->size(); ++i)
    if (auto t = Transition((*j)[i], path + "/" + std::to_string(i))) out.push_back(std::move(*t));
}

std::optional<AnimationTransition> GraphParser::Transition(const json& j, const std::string& path) {
  if (!j.is_object()) {
    Error(path, "expected a transition object, got " + Describe(j));
    return std::nullopt;
  }
  CheckKeys(j, path, {"to", "conditions", "trigger", "bool", "value", "float", "greater", "less", "onEnd"});
  AnimationTransition t;
  std::string to;
  if (!Text(j, "to", path, to)) return std::nullopt;
  // Stored as an index, which works for states further down the file because States registered the
  // names first. A missing "to" leaves the text empty and fails here, since no state has an empty
  // name.
  t.to = g_.FindState(to);
  if (t.to < 0) {
    Error(path + "/to", "no state \"" + to + "\"");
    return std::nullopt;
  }
  // Conditions on the transition itself and those in its list go into one vector, and they must
  // hold together. {"to": "Idle", "onEnd": true, "conditions": [{"float": "MoveSpeed", "less":
  // 0.1}]} gives OnEnd, then Less 0.1.
  if (!Conditions(j, path, t.conditions)) return std::nullopt;
  if (const json* list = Member(j, "conditions")) {
    for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
      const std::string at = path + "/conditions/" + std::to_string(i);
      if ((*list)[i].is_object())
        CheckKeys((*list)[i], at, {"trigger", "bool", "value", "float", "greater", "less", "onEnd"});
      // One bad condition drops the whole transition. Skipping just the condition would leave a
      // transition that is taken more easily than the file asks for.
      if (!(*list)[i].is_object() || !Conditions((*list)[i], at, t.conditions)) return std::nullopt;
    }
  }
  // Also reached with only "onEnd": false, which is valid but adds no condition.
  if (t.conditions.empty()) {
    Error(path, "a transition needs a condition (trigger, bool, float or onEnd)");
    return std::nullopt;
  }
  return t;
}

// Appends what one object holds, up to one trigger, one bool, the float bounds and onEnd, so
// several kinds may stand side by side. On failure `out` may already have new entries; the caller
// then discards the transition.
bool GraphParser::Conditions(const json& j, const std::string& path, std::vector<AnimationCondition>& out) {
  std::string name;
  if (j.contains("trigger")) {
    if (!Text(j, "trigger", path, name)) return false;
    AnimationCondition c{ConditionKind::Trigger, Param(name, ParamKind::Trigger, path + "/trigger")};
    if (c.param < 0) return false;
    out.push_back(c);
  }
  if (j.contains("bool")) {
    AnimationCondition c{ConditionKind::Bool};
    if (!Text(j, "bool", path, name) || (c.param = Param(name, ParamKind::Bool, path + "/bool")) < 0) return false;
    if (const json* v = Member(j, "value")) {
      if (!v->is_boolean()) {
        Error(path + "/value", "expected true or false, got " + Describe(*v));
        return false;
      }
      c.flag = v->get<bool>();
    }
    // Without "value" the condition keeps the flag it was created with.
    out.push_back(c);
  } else if (j.contains("value")) {
    Error(path + "/value", "\"value\" belongs with \"bool\"");
    return false;
  }
  if (!FloatCondition(j, path, out)) return false;
  if (const json* end = Member(j, "onEnd")) {
    if (!end->is_boolean()) {
      Error(path + "/onEnd", "expected true or false, got " + Describe(*end));
      return false;
    }
    if (end->get<bool>()) out.push_back({ConditionKind::OnEnd});
  }
  return true;
}

// An object with neither "float" nor a bound is fine and adds nothing. A bound without a float, or
// a float without a bound, is an error.
bool GraphParser::FloatCondition(const json& j, const std::string& path, std::vector<AnimationCondition>& out) {
  const bool bounded = j.contains("greater") || j.contains("less");
  if (!j.contains("float")) {
    if (bounded) Error(path, "\"greater\" and \"less\" belong with \"float\"");
    return !bounded;
  }
  std::string name;
  int param = -1;
  if (!Text(j, "float", path, name) || (param = Param(name, ParamKind::Float, path + "/float")) < 0) return false;
  if (!bounded) {
    Error(path + "/float", "a float condition needs \"greater\" or \"less\"");
    return false;
  }
  // Each bound becomes its own condition on the same parameter: "greater": 0.1 with "less": 0.5
  // adds two entries, and as both must hold they describe a range.
  for (auto [key, kind] : {std::pair{"greater", ConditionKind::Greater}, std::pair{"less", ConditionKind::Less}}) {
    AnimationCondition c{kind, param};
    if (!j.contains(key)) continue;
    if (!Number(j, key, path, c.threshold)) return false;
    out.push_back(c);
  }
  return true;
}

// Must run after States. When there are states, the index left here is valid: an empty name picks
// state 0, and an unknown one is reported and also falls back to 0.
void GraphParser::Default(std::string_view name) {
  if (g_.states.empty()) {
    if (!name.empty()) Error("defaultState", "no state \"" + std::string(name) + "\"");
    return;
  }
  g_.defaultState = name.empty() ? 0 : g_.FindState(name);
  if (g_.defaultState < 0) {
    Error("defaultState", "no state \"" + std::string(name) + "\"; the first state plays instead");
    g_.defaultState = 0;
  }
}

}  // namespace

// The article is part of the text because the names are placed straight into sentences: parameter
// "Soar" is a trigger, used here as a float.
const char* ParamKindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::Float:
      return "a float";
    case ParamKind::Bool:
      return "a flag";
    case ParamKind::Trigger:
      return "a trigger";
  }
  return "";
}

// Worked out from the conditions on each call, so there is no stored flag to keep in step with
// them.
bool AnimationTransition::HasTrigger() const {
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const AnimationCondition& c) { return c.kind == ConditionKind::Trigger; });
}

// Exact, case-sensitive search that returns the first match or -1. Transitions and defaultState
// store the index, so states must not be reordered or removed once they have been parsed.
int AnimationGraph::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// As with states, conditions and poses keep the returned index, so parameters may be appended but
// not reordered.
int AnimationGraph::FindParam(std::string_view name) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns a graph even when parts were bad; problems are only visible in `errors`, which is
// appended to and not cleared first.
AnimationGraph AnimationGraph::Parse(const json& parameters, const json& states, const json& anyState,
                                     std::string_view defaultState, std::vector<std::string>& errors) {
  AnimationGraph graph;
  GraphParser parser(graph, errors);
  // The order matters. Parameters come first so that declared kinds and defaults exist before a
  // use could declare the name; AnyState and Default follow States because they look up state
  // names.
  parser.Parameters(parameters);
  parser.States(states);
  parser.AnyState(anyState);
  parser.Default(defaultState);
  return graph;
}

}  // namespace sg
