/*
 * Moves its object smoothly towards an offset from a target on each physics step, then turns it to
 * face that target. OnStart stores the handle the step works through; without it or a target, the
 * step changes nothing.
 */
#include "game/game_flow/SmoothFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/SmoothDamp.h"
#include "game/game_flow/SceneLookup.h"

namespace sg {

SmoothFollow* SmoothFollow::MainRig(Engine& engine) {
  SceneObject* camera = MainCameraObject(engine);
  SceneObject* rig = camera ? camera->Parent() : nullptr;
  return rig ? rig->GetComponent<SmoothFollow>() : nullptr;
}

void SmoothFollow::OnStart() { myT = &Object(); }

void SmoothFollow::OnPhysicsStep() {
  SceneObject* target = Target.Get();
  SceneObject* self = myT.Get();
  if (!target || !self) return;
  const Transform& t = target->transform;
  // The rotation carries the offset into world axes: for a target turned 180 degrees about y, (0,
  // 2, -5) becomes (0, 2, 5).
  const Vec3 goal = t.Position() + t.Rotation() * defaultDistance;
  const float step = Time().fixedDeltaTime;
  // Steps times step length gives seconds: speed 10 at 0.02 s smooths over 0.2 s. Moving comes
  // before LookAt so the aim is taken from the new position.
  self->transform.SetPosition(SmoothDamp(self->transform.Position(), goal, velocity, speed * step, step));
  self->transform.LookAt(t.Position(), t.Up());
}

SG_REGISTER_COMPONENT(SmoothFollow, t) {
  t.Field("Target", &SmoothFollow::Target);
  t.Field("defaultDistance", &SmoothFollow::defaultDistance);
  t.Field("velocity", &SmoothFollow::velocity);
  t.Field("speed", &SmoothFollow::speed);
}

}  // namespace sg
