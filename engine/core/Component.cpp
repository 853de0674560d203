/*
 * Connects a component to the engine's services. The methods reach the engine through the owning
 * object and pass the work on to its timers, sequences or moment refresh with this component as
 * the owner; no timer or sequence is stored here. Most of them therefore need an attached object,
 * while the destructor, SetEnabled and StartSequence test for one first.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

Component::~Component() {
  if (object_) object_->GetEngine().UnregisterComponent(*this);
}

Transform& Component::GetTransform() const { return object_->transform; }
Engine& Component::GetEngine() const { return object_->GetEngine(); }
const FrameTime& Component::Time() const { return GetEngine().time; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored before the refresh so that the engine sees the new value. Without an object
  // only the flag changes.
  if (object_) GetEngine().RefreshMoments(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // The test is of the object, not of the enabled flag: a disabled component on an active object
  // can still start a sequence.
  if (!object_ || !object_->ActiveInHierarchy()) {
    Log::Warning("a sequence of " + type_->name + " on inactive object \"" + (object_ ? object_->name : "") +
                 "\" was not started");
    return {};
  }
  return GetEngine().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle sequence) { GetEngine().Sequences().Stop(sequence); }
void Component::StopAllSequences() { GetEngine().Sequences().StopAll(*this); }
bool Component::IsRunning(SequenceHandle sequence) const { return GetEngine().Sequences().IsRunning(sequence); }

namespace {

// The registered no-argument method, or null with a warning.
const MethodInfo* TimerMethod(const Component& c, std::string_view method) {
  const MethodInfo* m = c.Type().FindMethod(method);
  // Refusing methods with an argument here is what lets the timer call them later with an empty
  // one.
  if (!m || m->arg != ArgKind::None) {
    Log::Warning("cannot invoke \"" + std::string(method) + "\": " + c.Type().name +
                 " has no registered method of that name without arguments");
    return nullptr;
  }
  return m;
}

}  // namespace

void Component::Invoke(std::string_view method, float delay) { AddNamedTimer(method, delay, -1.0f); }

void Component::Invoke(std::function<void()> callback, float delay) {
  // A callback timer has an empty name, so it cannot be picked out by a method's name as the named
  // ones can.
  GetEngine().Timers().Add(*this, {}, std::move(callback), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
  // A negative period means "once" to AddNamedTimer, so it is raised to 0: -0.5 repeats every
  // frame instead of firing a single time.
  AddNamedTimer(method, delay, std::max(period, 0.0f));
}

void Component::AddNamedTimer(std::string_view method, float delay, float period) {
  const MethodInfo* m = TimerMethod(*this, method);
  if (!m) return;
  // The method is looked up once, now, and its pointer kept, so the registered MethodInfo must
  // stay in place while the timer lives. The name goes along for CancelInvoke and IsInvoking.
  GetEngine().Timers().Add(
      *this, std::string(method), [this, m] { m->call(*this, {}); }, delay, period);
}

void Component::InvokeRepeating(std::function<void()> callback, float delay, float period) {
  GetEngine().Timers().Add(*this, {}, std::move(callback), delay, period < 0.0f ? 0.0f : period);
}

void Component::CancelInvoke() { GetEngine().Timers().Cancel(*this); }
void Component::CancelInvoke(std::string_view method) { GetEngine().Timers().Cancel(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return GetEngine().Timers().Has(*this, method); }

// Goes through StartSequence, so the inactive-object check and its warning apply here too.
void detail::StartRegisteredSequence(Component& c, Sequence s) { c.StartSequence(std::move(s)); }

}  // namespace sg
