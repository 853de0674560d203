// The parsed form of an AnimationController's scene fields: its parameters, its states with their clips,
// events and transitions. AnimationController.h gives the JSON shape; this is what it becomes.
//
// Built once per controller at creation by AnimationGraph::Parse and read-only afterwards. Names are
// resolved to indices here; scene objects are not (the controller binds targets itself).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/ProceduralPose.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathTypes.h"

namespace sg {

enum class ParamKind { Float, Bool, Trigger };
// "a float", "a flag", "a trigger", for messages.
const char* ParamKindName(ParamKind kind);

struct AnimationParam {
  std::string name;
  ParamKind kind = ParamKind::Float;
  float number = 0.0f;  // default of a float
  bool flag = false;    // default of a flag (triggers start cleared)
};

enum class TrackProperty { LocalPosition, LocalEulerAngles, LocalScale, Active, Field };

struct Keyframe {
  float t = 0.0f;  // clip seconds
  Vec4 v{0.0f};    // the value's components in order (x for a number or a flag as 0/1; r, g, b, a)
};

struct AnimationTrack {
  std::string target;  // path of child names below the controller's object; "" for the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  const TypeInfo* componentType = nullptr;  // for Field: the component type on the target
  const FieldInfo* field = nullptr;         // for Field: a non-list Float, Int, Bool, Vec2/3/4 or Color
  bool step = false;                        // holds each key's value until the next (flags, ints)
  std::vector<Keyframe> keys;               // sorted by t, at least one
};

struct AnimationEvent {
  float t = 0.0f;  // clip seconds, 0..length
  std::string method;
  MethodArg arg;
};

enum class ConditionKind { Trigger, Bool, Greater, Less, OnEnd };

struct AnimationCondition {
  ConditionKind kind = ConditionKind::OnEnd;
  int param = -1;          // index into AnimationGraph::params; -1 for OnEnd
  bool flag = true;        // Bool: the value wanted
  float threshold = 0.0f;  // Greater / Less
};

struct AnimationTransition {
  int to = -1;                                 // index into AnimationGraph::states
  std::vector<AnimationCondition> conditions;  // all must hold; never empty
  bool HasTrigger() const;
};

struct AnimationState {
  std::string name;
  float length = 0.0f;  // clip seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<ProceduralPose> poses;
  std::vector<AnimationEvent> events;  // sorted by t
  std::vector<AnimationTransition> transitions;
};

struct AnimationGraph {
  std::vector<AnimationParam> params;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> anyState;  // checked from every state, before the state's own
  int defaultState = -1;                      // -1 when there are no states

  int FindState(std::string_view name) const;  // -1 when none
  int FindParam(std::string_view name) const;  // -1 when none

  // Never throws. Each problem is appended to `errors` as "<where>: <what>" and the faulty part (a state,
  // track, event or transition) is left out; everything else is kept.
  static AnimationGraph Parse(const nlohmann::json& parameters, const nlohmann::json& states,
                              const nlohmann::json& anyState, std::string_view defaultState,
                              std::vector<std::string>& errors);
};

}  // namespace sg
