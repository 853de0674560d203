// Glides: a value moved to a target over a time and then set on it exactly. Every "MoveToPlace" of the
// game follows this one rule (GameController's, the falling poop's camera rig, the escape mission's cage):
//
//   at the start:   displacement = target - value; remaining = totalTime
//   each frame, while remaining > 0: value += displacement x frame time / totalTime;
//                   remaining -= frame time; wait one frame
//   then:           value = target exactly; wait one frame; end
//
// totalTime <= 0 jumps at once (and still waits the final frame). Frame time is the scaled one, so a
// glide holds still at time scale 0. The displacement is fixed at the start and added, not interpolated:
// a move someone else makes during the glide is kept, and two glides of one value add up.
// The glided thing is reached through a handle every frame; the glide ends quietly once it is destroyed.
// Start a glide as a sequence of the component it serves, StartSequence(GlideLocalPosition(...)), or
// co_await it inside one of its sequences.
// NOTE: TransChange::Rotating (people/) is a different rule on purpose: it interpolates angles from their
// start values along the shorter arc, so of two overlapping turns the later ends on its own target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SceneObject;

// The object's local position (relative to its parent).
Sequence GlideLocalPosition(Handle<SceneObject> object, Vec3 target, float totalTime);
// The object's local scale.
Sequence GlideLocalScale(Handle<SceneObject> object, Vec3 target, float totalTime);

// A field of a component: GlideField(rig, &SmoothFollow::defaultDistance, offset, 6.0f). `rate` scales each
// frame's step and nothing else (the end is exact whatever it is): 1 arrives on time, 0.5 half way.
template <class C, class V>
Sequence GlideField(Handle<C> component, V C::*field, V target, float totalTime, float rate = 1.0f);

namespace glide_detail {

// Scaled frame time, read through the engine of what is glided.
float FrameTime(const Component& component);
float FrameTime(const SceneObject& object);

// The rule above on whatever `reach(owner)` points at.
template <class Owner, class V, class Reach>
Sequence Run(Handle<Owner> owner, Reach reach, V target, float totalTime, float rate) {
  Owner* o = owner.Get();
  if (!o) co_return;
  float remaining = totalTime;
  const V displacement = (target - *reach(*o)) * rate;
  while (remaining > 0.0f) {
    const float dt = FrameTime(*o);
    *reach(*o) += displacement * (dt / totalTime);
    remaining -= dt;
    co_await WaitFrame{};
    if (!(o = owner.Get())) co_return;
  }
  *reach(*o) = target;
  co_await WaitFrame{};
}

template <class C, class V>
struct FieldOf {
  V C::*field;
  V* operator()(C& c) const { return &(c.*field); }
};

}  // namespace glide_detail

template <class C, class V>
Sequence GlideField(Handle<C> component, V C::*field, V target, float totalTime, float rate) {
  return glide_detail::Run(component, glide_detail::FieldOf<C, V>{field}, target, totalTime, rate);
}

}  // namespace sg
