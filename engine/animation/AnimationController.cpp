/*
 * Plays keyframed states on a scene object and the objects below it, driven by parameters, timed
 * events and procedural poses. OnCreate obtains the state graph and binds each track to its
 * target, so it must run before any state can play; plays and parameters set earlier are held
 * until then. Each frame goes through Advance: take at most one transition, move the clip time
 * while firing events, then write the tracks and lay the poses on top. Event handlers may call
 * back in and change the state, so epoch_, raised on each entry, tells the running loops to stop.
 */
#include "engine/animation/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationGraphCache.h"
#include "engine/base/Log.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sg {
namespace {

// NOTE: an event or a clip end within 10 us counts as reached: sums of float frame times fall just short
// (30 frames of 1/60 s may add up to 0.4999999 s).
constexpr double kTimeSlack = 1e-5;
// Caps the work of one advance through a short looping clip at an absurd speed.
constexpr int kMaxLoopsPerAdvance = 64;

// Needs at least one key, sorted by time. Times outside the keys hold the end values. Between keys
// the value is linear: keys 10 at 0 s and 20 at 2 s give f = 0.25 and 12.5 at 0.5 s. upper_bound
// finds the first key strictly later than t, so next->t - a.t is never zero, even when two keys
// share a time.
Vec4 Sample(const std::vector<Keyframe>& keys, bool step, double t) {
  if (t <= keys.front().t) return keys.front().v;
  if (t >= keys.back().t) return keys.back().v;
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double time, const Keyframe& k) { return time < k.t; });
  const Keyframe& a = *(next - 1);
  if (step) return a.v;
  const float f = static_cast<float>((t - a.t) / (next->t - a.t));
  return a.v + (next->v - a.v) * f;
}

// Scalars travel in v.x: an int is rounded to the nearest whole number (2.6 gives 3) and a bool is
// true above 0.5. The address is used as the type named by field.kind, so the two must agree.
void WriteField(const FieldInfo& field, Component& c, Vec4 v) {
  void* p = field.address(c);
  switch (field.kind) {
    case FieldKind::Float:
      *static_cast<float*>(p) = v.x;
      break;
    case FieldKind::Int:
      *static_cast<int*>(p) = static_cast<int>(std::lround(v.x));
      break;
    case FieldKind::Bool:
      *static_cast<bool*>(p) = v.x > 0.5f;
      break;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(p) = Vec2(v);
      break;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(p) = Vec3(v);
      break;
    case FieldKind::Vec4:
      *static_cast<Vec4*>(p) = v;
      break;
    case FieldKind::Color:
      *static_cast<Color*>(p) = Color{v.x, v.y, v.z, v.w};
      break;
    default:
      break;  // the parser admits no other kind
  }
}

// Types are compared by address, so the match is on the exact type, and the first such component
// wins.
Component* FindComponent(const SceneObject& o, const TypeInfo& type) {
  for (int i = 0; i < o.ComponentCount(); ++i)
    if (&o.ComponentAt(i).Type() == &type) return &o.ComponentAt(i);
  return nullptr;
}

}  // namespace

SG_REGISTER_COMPONENT(AnimationController, t) {
  t.Field("states", &AnimationController::states);
  t.Field("anyState", &AnimationController::anyState);
  t.Field("parameters", &AnimationController::parameters);
  t.Field("defaultState", &AnimationController::defaultState);
  t.Field("speed", &AnimationController::speed);
  t.Field("applyRootMotion", &AnimationController::applyRootMotion);
}

// Copies the authored fields and leaves the playing state at its defaults: the bindings and the
// applied poses belong to the other controller's objects, and the copy makes its own in OnCreate.
AnimationController::AnimationController(const AnimationController& other)
    : Component(other),
      states(other.states),
      anyState(other.anyState),
      parameters(other.parameters),
      defaultState(other.defaultState),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion) {}

// ------------------------------------------------------------------------------------------ moments

void AnimationController::OnCreate() {
  std::vector<std::string> errors;
  graph_ = AnimationGraphCache::Get(parameters, states, anyState, defaultState, errors);
  for (const std::string& e : errors) Log::Error(Where() + e);
  // Needs graph_, and must come before anything that reads params_ by graph index.
  MergeEarlyParams();
  // Set before the pending play below, or Request would just store the name again.
  parsed_ = true;
  Bind();
  // Enter indexes poses_, so Bind has to come first. A play requested early then replaces the
  // default state.
  if (graph_->defaultState >= 0) Enter(graph_->defaultState, 0.0);
  if (!pendingPlay_.empty()) Request(pendingPlay_, pendingTime_);
  pendingPlay_.clear();
}

// Starts again from the default state if the object had been inactive. Request clears the flag, so
// a state played in the meantime is not overwritten here.
void AnimationController::OnEnable() {
  if (!restartPending_) return;
  restartPending_ = false;
  if (graph_->defaultState >= 0) Enter(graph_->defaultState, 0.0);
}

// Disabling the component alone, with its object still active, sets no restart: playback resumes
// where it stood.
void AnimationController::OnDisable() {
  if (!Object().ActiveInHierarchy()) restartPending_ = true;
}

void AnimationController::OnFrame() { Advance(Time().deltaTime); }

// "AnimationController on "Root/Child": ", for every line this controller logs.
std::string AnimationController::Where() const {
  std::string path = Object().name;
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) path = o->name + "/" + path;
  return "AnimationController on \"" + path + "\": ";
}

// Parameters set by code before creation keep their values; names the graph does not know warn now.
void AnimationController::MergeEarlyParams() {
  // The graph's parameters fill the front of the table in graph order, so the param index of a
  // condition or pose is also an index into params_. Unknown names go behind them and shift
  // nothing.
  std::vector<Param> table;
  for (const AnimationParam& p : graph_->params) table.push_back(Param{p.name, p.kind, p.number, p.flag});
  for (Param& early : params_) {
    const int i = graph_->FindParam(early.name);
    if (i < 0) {
      WarnOnce("param:" + early.name, "no parameter \"" + early.name + "\"; it is kept from now on");
      table.push_back(std::move(early));
    } else if (table[static_cast<size_t>(i)].kind == early.kind) {
      table[static_cast<size_t>(i)] = std::move(early);
    } else {
      WarnOnce("kind:" + early.name, "parameter \"" + early.name + "\" is " +
                                         ParamKindName(table[static_cast<size_t>(i)].kind) +
                                         "; the value set early is dropped");
    }
  }
  params_ = std::move(table);
}

// Looks up the targets once for all states, so playing a state costs no path search. tracks_[s][i]
// belongs to track i of state s, and poses_ is laid out the same way.
void AnimationController::Bind() {
  tracks_.assign(graph_->states.size(), {});
  poses_.assign(graph_->states.size(), {});
  for (size_t s = 0; s < graph_->states.size(); ++s) {
    const AnimationState& state = graph_->states[s];
    for (const AnimationTrack& track : state.tracks) {
      // Added even when the target turns out to be missing, to keep the indices in step with the
      // state's tracks; WriteTrack skips an empty binding.
      TrackBinding& b = tracks_[s].emplace_back();
      b.object = Target(track.target, "state \"" + state.name + "\"");
      if (track.property != TrackProperty::Field || !b.object) continue;
      b.component = FindComponent(*b.object.Get(), *track.componentType);
      if (!b.component)
        Log::Error(Where() + "state \"" + state.name + "\": \"" +
                   (track.target.empty() ? Object().name : track.target) + "\" has no " + track.componentType->name +
                   " to animate");
    }
    for (const ProceduralPose& pose : state.poses)
      poses_[s].emplace_back().object = Target(pose.target, "state \"" + state.name + "\"");
  }
}

// An empty path means the controller's own object. A missing one is logged and gives null.
SceneObject* AnimationController::Target(const std::string& path, const std::string& where) {
  if (path.empty()) return &Object();
  SceneObject* o = Object().FindByPath(path);
  if (!o) Log::Error(Where() + where + ": no object \"" + path + "\" below it");
  return o;
}

// ------------------------------------------------------------------------------------------ playing

void AnimationController::Play(std::string_view state) { Request(state, -1.0f); }

// The clamp keeps the time from being negative, so unlike the call without a time this one
// restarts a state that is already playing.
void AnimationController::Play(std::string_view state, float normalizedTime) {
  Request(state, std::clamp(normalizedTime, 0.0f, 1.0f));
}

// A negative time means "from the start, unless it is already playing". Otherwise it is a fraction
// of the clip: 0.25 of a 2 s state enters at 0.5 s.
void AnimationController::Request(std::string_view name, float normalizedTime) {
  if (!parsed_) {
    pendingPlay_ = name;
    pendingTime_ = normalizedTime;
    return;
  }
  const int s = graph_->FindState(name);
  if (s < 0) {
    WarnOnce("state:" + std::string(name), "no state \"" + std::string(name) + "\" to play");
    return;
  }
  restartPending_ = false;
  if (normalizedTime < 0.0f && s == current_ && !finished_) return;
  Enter(s, std::max(0.0f, normalizedTime) * graph_->states[static_cast<size_t>(s)].length);
}

// RemovePoses goes first because it finds the poses to take off through the old current_.
void AnimationController::Enter(int state, double time) {
  RemovePoses();
  const AnimationState& s = graph_->states[static_cast<size_t>(state)];
  current_ = state;
  time_ = std::clamp(time, 0.0, static_cast<double>(s.length));
  // The first event not before the entry time. Entering at 0.5 s still fires an event at 0.5 s but
  // passes over one at 0.4 s.
  nextEvent_ = static_cast<size_t>(std::lower_bound(s.events.begin(), s.events.end(), time_ - kTimeSlack,
                                                    [](const AnimationEvent& e, double t) { return e.t < t; }) -
                                   s.events.begin());
  loops_ = 0;
  finished_ = false;
  finalWritten_ = false;
  ++epoch_;
  for (PoseRun& run : poses_[static_cast<size_t>(state)]) run.clock = 0.0;
}

// The transition is tested before time moves, so a new state already advances by this frame's
// step. Negative time or speed counts as zero: clips do not run backwards, but a zero step still
// writes the pose.
void AnimationController::Advance(float scaledSeconds) {
  if (current_ < 0) return;
  TakeTransition();
  const double step = static_cast<double>(std::max(0.0f, scaledSeconds)) * std::max(0.0f, speed);
  if (Sweep(step)) WritePose(step);
}

// Any-state transitions are tried before the state's own, each list in order, and the first that
// holds is taken. Its triggers are cleared; other triggers stay set for a later transition.
bool AnimationController::TakeTransition() {
  auto take = [this](const AnimationTransition& t) {
    for (const AnimationCondition& c : t.conditions)
      if (c.kind == ConditionKind::Trigger) params_[static_cast<size_t>(c.param)].flag = false;
    Enter(t.to, 0.0);
    return true;
  };
  // NOTE: an any-state transition into the current state would restart it every frame its flag holds;
  // only a trigger, which taking the transition clears, may do that.
  for (const AnimationTransition& t : graph_->anyState)
    if ((t.to != current_ || t.HasTrigger()) && Holds(t)) return take(t);
  for (const AnimationTransition& t : graph_->states[static_cast<size_t>(current_)].transitions)
    if (Holds(t)) return take(t);
  return false;
}

// All conditions must hold, so a transition without conditions is taken at the next advance. OnEnd
// reads no parameter, hence the null; for a looping state it holds once the first pass is over.
bool AnimationController::Holds(const AnimationTransition& transition) const {
  return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimationCondition& c) {
    const Param* p = c.param >= 0 ? &params_[static_cast<size_t>(c.param)] : nullptr;
    switch (c.kind) {
      case ConditionKind::Trigger:
        return p->flag;
      case ConditionKind::Bool:
        return p->flag == c.flag;
      case ConditionKind::Greater:
        return p->number > c.threshold;
      case ConditionKind::Less:
        return p->number < c.threshold;
      case ConditionKind::OnEnd:
        return finished_ || loops_ > 0;
    }
    return false;
  });
}

// Moves the clip time by `step`, firing the events passed; false when an event changed the state or
// stopped this controller (the rest waits for the next advance).
bool AnimationController::Sweep(double step) {
  // For a 1 s loop at 0.9 s and a step of 0.3 s, the first pass fires events up to 1.0 and leaves
  // 0.2; the second starts at 0 and stops at 0.2. Once the cap on wraps is reached, time beyond
  // the clip's end is dropped.
  const AnimationState& s = graph_->states[static_cast<size_t>(current_)];
  double remaining = step;
  for (int wraps = 0;; ++wraps) {
    const double target = time_ + remaining;
    const bool wrap = s.loop && target >= s.length - kTimeSlack && wraps < kMaxLoopsPerAdvance;
    const double stop = wrap ? s.length : std::min(target, static_cast<double>(s.length));
    if (!FireEventsUpTo(s, stop)) return false;
    time_ = stop;
    if (!wrap) break;
    remaining = std::max(0.0, target - stop);
    time_ = 0.0;
    nextEvent_ = 0;
    ++loops_;
  }
  if (!s.loop && time_ >= s.length - kTimeSlack) finished_ = true;
  return true;
}

// Returns false when a handler entered a state, even the same one again, or switched this
// controller off. The caller must then leave the time alone, since it may belong to the new state.
bool AnimationController::FireEventsUpTo(const AnimationState& state, double stop) {
  while (nextEvent_ < state.events.size() && state.events[nextEvent_].t <= stop + kTimeSlack) {
    // Moved on before the message is sent: a handler that plays a state sets nextEvent_ anew, and
    // an increment afterwards would skip an event.
    const AnimationEvent& e = state.events[nextEvent_++];
    // A handler asking for NormalizedTime sees the time of its event, not that of the end of the
    // step.
    time_ = std::max(time_, std::min(static_cast<double>(e.t), stop));
    const unsigned epoch = epoch_;
    // If the controller was already inactive before the message, staying so is no reason to stop.
    const bool live = IsActiveAndEnabled();
    if (!Object().SendMessage(e.method, e.arg))
      WarnOnce("method:" + e.method,
               "no component has a method \"" + e.method + "\" for the event of state \"" + state.name + "\"");
    if (epoch_ != epoch || (live && !IsActiveAndEnabled())) return false;
  }
  return true;
}

// ------------------------------------------------------------------------------------------ writing

void AnimationController::WritePose(double step) {
  // Last frame's offsets come off before the tracks are written and new ones go on after.
  // Otherwise they would pile up on a transform that no track resets.
  RemovePoses();
  if (!finalWritten_) {
    const unsigned epoch = epoch_;
    WriteTracks();
    // NOTE: an active track may wake components that play another state on this controller.
    if (epoch_ != epoch) return;
    // Once the end of a finished clip has been written, the tracks are left alone and other code
    // can move the objects. The poses keep running.
    finalWritten_ = finished_;
  }
  AddPoses(step);
}

void AnimationController::WriteTracks() {
  const size_t state = static_cast<size_t>(current_);
  const std::vector<AnimationTrack>& tracks = graph_->states[state].tracks;
  for (size_t i = 0; i < tracks.size(); ++i) WriteTrack(tracks[i], tracks_[state][i]);
}

// Targets are held by handle and looked up at each write, so a track whose object or component is
// gone is skipped.
void AnimationController::WriteTrack(const AnimationTrack& track, const TrackBinding& binding) {
  SceneObject* o = binding.object.Get();
  if (!o) return;
  const Vec4 v = Sample(track.keys, track.step, time_);
  switch (track.property) {
    case TrackProperty::LocalPosition:
      o->transform.localPosition = Vec3(v);
      break;
    case TrackProperty::LocalEulerAngles:
      o->transform.SetLocalEulerAngles(Vec3(v));
      break;
    case TrackProperty::LocalScale:
      o->transform.localScale = Vec3(v);
      break;
    case TrackProperty::Active:
      // Calls SetActive just on a change, not every frame.
      if (o->ActiveSelf() != (v.x > 0.5f)) o->SetActive(v.x > 0.5f);
      break;
    case TrackProperty::Field:
      if (Component* c = binding.component.Get()) WriteField(*track.field, *c, v);
      break;
  }
}

// Clearing run.on makes a second call harmless, as when Enter and then WritePose both run in one
// frame. The inverse goes on the right, the side on which AddPoses multiplied.
void AnimationController::RemovePoses() {
  if (current_ < 0) return;
  for (PoseRun& run : poses_[static_cast<size_t>(current_)]) {
    SceneObject* o = run.object.Get();
    if (!run.on || !o) continue;
    run.on = false;
    o->transform.localPosition -= run.applied.position;
    o->transform.localRotation = glm::normalize(o->transform.localRotation * glm::inverse(run.applied.rotation));
  }
}

void AnimationController::AddPoses(double step) {
  const size_t state = static_cast<size_t>(current_);
  const std::vector<ProceduralPose>& poses = graph_->states[state].poses;
  for (size_t i = 0; i < poses.size(); ++i) {
    PoseRun& run = poses_[state][i];
    SceneObject* o = run.object.Get();
    if (!o) continue;
    // A pose without a parameter is driven at 1.
    const float drive = poses[i].param >= 0 ? params_[static_cast<size_t>(poses[i].param)].number : 1.0f;
    // The clock adds up step times rate, so a change of the parameter alters the pace from here on
    // and does not rescale the time already run.
    run.clock += step * PoseClockRate(poses[i], drive);
    // Kept so that RemovePoses can take off this same offset, whatever the parameter has become by
    // then.
    run.applied = EvaluatePose(poses[i], run.clock, drive);
    run.on = true;
    o->transform.localPosition += run.applied.position;
    o->transform.localRotation = glm::normalize(o->transform.localRotation * run.applied.rotation);
  }
}

// ------------------------------------------------------------------------------------------ queries

const std::string& AnimationController::CurrentState() const {
  // The result is a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  return current_ < 0 ? kNone : graph_->states[static_cast<size_t>(current_)].name;
}

// False once a state without a loop has reached its end, though CurrentState still names it.
bool AnimationController::IsPlaying(std::string_view state) const {
  return current_ >= 0 && !finished_ && graph_->states[static_cast<size_t>(current_)].name == state;
}

// For a loop this is the place within the current pass. A state of no length counts as complete,
// which also avoids dividing by zero.
float AnimationController::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = graph_->states[static_cast<size_t>(current_)].length;
  return length <= 0.0f ? 1.0f : std::clamp(static_cast<float>(time_ / length), 0.0f, 1.0f);
}

// ------------------------------------------------------------------------------------------ parameters

void AnimationController::SetFloat(std::string_view name, float value) {
  if (Param* p = Access(name, ParamKind::Float)) p->number = value;
}

float AnimationController::GetFloat(std::string_view name) const {
  const Param* p = Read(name, ParamKind::Float);
  return p ? p->number : 0.0f;
}

void AnimationController::SetBool(std::string_view name, bool value) {
  if (Param* p = Access(name, ParamKind::Bool)) p->flag = value;
}

bool AnimationController::GetBool(std::string_view name) const {
  const Param* p = Read(name, ParamKind::Bool);
  return p && p->flag;
}

// Stays set until a transition that tests it is taken or ResetTrigger is called.
void AnimationController::SetTrigger(std::string_view name) {
  if (Param* p = Access(name, ParamKind::Trigger)) p->flag = true;
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (Param* p = Access(name, ParamKind::Trigger)) p->flag = false;
}

// Finds a parameter for writing, and adds it if the name is new. A name of another kind gives
// null, and the setters then drop the value. Adding may move the vector's storage, so the pointer
// must be used at once.
AnimationController::Param* AnimationController::Access(std::string_view name, ParamKind kind) {
  for (Param& p : params_) {
    if (p.name != name) continue;
    if (p.kind == kind) return &p;
    WarnOnce("kind:" + p.name,
             "parameter \"" + p.name + "\" is " + ParamKindName(p.kind) + ", not " + ParamKindName(kind));
    return nullptr;
  }
  const std::string text(name);
  // NOTE: before creation the graph is not parsed yet; OnCreate warns for the names it does not know.
  if (parsed_) WarnOnce("param:" + text, "no parameter \"" + text + "\"; it is kept from now on");
  Param& p = params_.emplace_back();
  p.name = text;
  p.kind = kind;
  return &p;
}

// Unlike Access, adds nothing for an unknown name; the getters then answer 0 or false.
const AnimationController::Param* AnimationController::Read(std::string_view name, ParamKind kind) const {
  for (const Param& p : params_) {
    if (p.name != name) continue;
    if (p.kind == kind) return &p;
    WarnOnce("kind:" + p.name,
             "parameter \"" + p.name + "\" is " + ParamKindName(p.kind) + ", not " + ParamKindName(kind));
    return nullptr;
  }
  if (parsed_) WarnOnce("param:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
  return nullptr;
}

// The insert succeeds the first time a key is seen, so a mistake repeated every frame logs one
// line per controller. The prefix in the key keeps a state and a parameter of the same name apart.
void AnimationController::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning(Where() + text);
}

}  // namespace sg
