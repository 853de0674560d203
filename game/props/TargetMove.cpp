/*
 * Each physics step counts down to the next random goal, then moves the local position toward the
 * current one.
 */
#include "game/props/TargetMove.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

namespace sg {

void TargetMove::OnPhysicsStep() {
  Engine& engine = GetEngine();
  const float step = engine.time.fixedDeltaTime;
  timeLeft -= step;
  if (timeLeft <= 0.0f) {
    movement = {engine.random.Range(-0.2f, 0.2f), engine.random.Range(0.2f, 1.3f), -0.35f};
    // Added rather than assigned, to keep the overshoot: with 0.02 s steps and 0.1 s between
    // goals, the first step reaches -0.02 and leaves 0.08.
    timeLeft += accelerationTime;
  }
  Transform& t = GetTransform();
  t.localPosition = MoveTowards(t.localPosition, movement, step);
}

SG_REGISTER_COMPONENT(TargetMove, t) {
  t.Field("accelerationTime", &TargetMove::accelerationTime);
  t.Field("maxSpeed", &TargetMove::maxSpeed);
}

}  // namespace sg
