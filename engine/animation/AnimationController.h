// The animation controller of a scene object: float, flag and trigger parameters drive a small state
// machine whose states play keyframe clips (the object's or a descendant's transform, active flags, any
// registered number, vector or colour field of a component, such as "Image.color"), built-in pose clips
// ("bob", "flap", "lean", "spin", ProceduralPose.h) and events that call public methods by name.
//
// Scene fields (component type "AnimationController"):
//   "states":       [ STATE, ... ]              the machine; the first state plays unless defaultState says
//   "anyState":     [ TRANSITION, ... ]         checked from every state, before the state's own
//   "parameters":   { "Forward": 0, "IsFlying": false, "Soar": "trigger" }   names with their defaults;
//                   names used by conditions and poses are declared by that use
//   "defaultState": "Idle"                      the state played at creation and on every re-activation
//   "speed": 1                                  playback speed (negative counts as 0)
//   "applyRootMotion": false
// STATE:
//   { "name": "Fly", "length": 1.0, "loop": true,          length defaults to the last key or event time
//     "tracks": [ TRACK | POSE, ... ], "events": [ EVENT, ... ], "transitions": [ TRANSITION, ... ],
//     "procedural": "flap", "target": "WingL", ... }       the POSE keys here are shorthand for one POSE
// TRACK:  { "target": "Arm/Hand", "property": "localPosition", "keys": [ {"t": 0, "v": [0, 1, 0]}, ... ] }
//   target: child names separated by '/', "" (default) for the object itself
//   property: localPosition, localScale (3 numbers), localEulerAngles (3 numbers in degrees, blended per
//     axis as written, so 0 -> 360 is a whole turn), active (true/false); or "Type.field", a registered
//     field of the target's first component of that type: float, Vec2/3/4 and Color (an array or
//     "#rrggbb[aa]") blend linearly, int and bool step. Keys blend linearly; flags and ints hold each
//     key's value until the next; before the first key and after the last the end value holds.
// POSE:   { "procedural": "bob", "target": "", "amplitude": 0.05, "frequency": 1.5, "axis": [0, 1, 0],
//           "param": "MoveSpeed" }                        defaults per kind in ProceduralPose.h
// EVENT:  { "t": 0.5, "method": "StartMiniGame", "arg": 3 }   arg: optional int, float, bool or string
// TRANSITION: { "to": "Idle", CONDITION keys..., "conditions": [ { CONDITION keys... }, ... ] }
//   every condition must hold, and at least one is needed:
//   "trigger": "Soar"                set and not yet used; taking the transition clears it
//   "bool": "IsFlying", "value": false               (value defaults to true)
//   "float": "MoveSpeed", "greater": 0.1 and/or "less": 0.1
//   "onEnd": true                    the clip has played to its end (looping: at least one whole loop)
// Bad parts (a track, an event, a transition) are logged as errors naming the object and left out.
//
// The controller advances in the frame pass (OnFrame), by the scaled frame time x speed: first at most one
// transition (any-state ones first, then the state's own, in order), then the clip time moves and every
// event it passes fires once, in clip order, then the tracks and poses are written. So at speed s an event
// at clip time t fires in the first frame after t/s scaled seconds of playing; the event at 0 fires in the
// first advance after the state is entered; a looping clip fires its events on every loop.
// An event calls the method on every component of this object that registered it (SceneObject::
// SendMessage); one that nobody has logs a warning once.
//
// Enabling: a disabled controller (SetEnabled(false)) holds its time and pose and resumes where it was.
// Deactivating the object, then activating it again, restarts the default state (a panel shown again
// plays its opening again), unless Play was called while it was inactive.
// NOTE: a finished clip that does not loop writes its last pose once and then leaves its targets alone,
// so code may move them afterwards; a playing clip owns what its tracks write. Poses are added on top of
// whatever the target's pose is and removed when the state is left.
// NOTE: the scene fields are read once, at creation (OnCreate): set them in the scene file, or in code
// before the object's creation moments run (under Engine::MomentHold). Controllers with the same fields
// share one parsed graph (AnimationGraphCache.h), so a crowd parses its clips once.
// NOTE: an "active" track that hides the controller's own object stops the controller with it; showing
// the object again restarts the default state.
// NOTE: applyRootMotion is kept for the game to switch; clips carry no root motion, so it moves nothing.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"

namespace sg {

class AnimationController : public Component {
 public:
  AnimationController() = default;
  // Copies the scene fields only; the copy parses them at its own creation and starts fresh.
  AnimationController(const AnimationController& other);

  JsonValue states = JsonValue::Array();
  JsonValue anyState = JsonValue::Array();
  JsonValue parameters = JsonValue::Object();
  std::string defaultState;
  float speed = 1.0f;
  bool applyRootMotion = false;

  // Parameters. A name neither declared nor used by the states logs a warning once and is then kept;
  // reading one, or using a name as the wrong kind, warns once and reads 0 / false.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Enters the state from its start, unless it is the current state and still playing (a looping one
  // always is), which leaves it running. A missing state warns once and changes nothing.
  void Play(std::string_view state);
  // Enters the state at normalizedTime (0..1 of its length), always; events at that time fire again.
  void Play(std::string_view state, float normalizedTime);

  // "" before creation or when there are no states.
  const std::string& CurrentState() const;
  // The current state is `state` and has not finished (looping states never finish).
  bool IsPlaying(std::string_view state) const;
  // Clip time / length within the current loop, 0..1 (1 for an empty clip once entered).
  float NormalizedTime() const;

  // One advance by `scaledSeconds` (before speed). The frame pass calls it; tests and tools may too.
  void Advance(float scaledSeconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  struct Param {
    std::string name;
    ParamKind kind = ParamKind::Float;
    float number = 0.0f;
    bool flag = false;
  };
  struct TrackBinding {
    Handle<SceneObject> object;
    Handle<Component> component;  // for field tracks
  };
  struct PoseRun {
    Handle<SceneObject> object;
    double clock = 0.0;
    PoseOffset applied;  // what is on the target now
    bool on = false;
  };

  std::string Where() const;
  void MergeEarlyParams();
  void Bind();
  SceneObject* Target(const std::string& path, const std::string& where);
  void Request(std::string_view state, float normalizedTime);  // normalizedTime < 0: leave a running state
  void Enter(int state, double time);
  bool TakeTransition();
  bool Holds(const AnimationTransition& transition) const;
  bool Sweep(double step);
  bool FireEventsUpTo(const AnimationState& state, double stop);
  void WritePose(double step);
  void WriteTracks();
  void WriteTrack(const AnimationTrack& track, const TrackBinding& binding);
  void RemovePoses();
  void AddPoses(double step);
  Param* Access(std::string_view name, ParamKind kind);
  const Param* Read(std::string_view name, ParamKind kind) const;
  void WarnOnce(const std::string& key, const std::string& text) const;

  // Shared with every controller of the same fields (AnimationGraphCache.h). Null until creation: every
  // use waits for it (parsed_, current_ >= 0).
  std::shared_ptr<const AnimationGraph> graph_;
  std::vector<Param> params_;                      // the graph's, in its order, then ones set by code
  std::vector<std::vector<TrackBinding>> tracks_;  // per state, per track
  std::vector<std::vector<PoseRun>> poses_;        // per state, per pose
  bool parsed_ = false;
  int current_ = -1;
  double time_ = 0.0;          // clip seconds in the current loop
  size_t nextEvent_ = 0;       // first event of the current loop not fired yet
  int loops_ = 0;              // whole loops played since entering
  bool finished_ = false;      // a clip that does not loop has reached its end
  bool finalWritten_ = false;  // ... and its last pose has been written
  unsigned epoch_ = 0;         // counts state entries, so an event that changes the state stops the sweep
  bool restartPending_ = false;
  std::string pendingPlay_;  // a Play before creation
  float pendingTime_ = -1.0f;
  mutable std::set<std::string> warned_;
};

}  // namespace sg
