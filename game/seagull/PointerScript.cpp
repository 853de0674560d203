/*
 * Moves the needle by one signed step per physics step, turning it back outside the band.
 */
#include "game/seagull/PointerScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

void PointerScript::OnStart() { move = speed; }

void PointerScript::OnPhysicsStep() {
  Transform& t = GetTransform();
  if (t.localPosition.y > kBand)
    move = -speed;
  else if (t.localPosition.y < -kBand)
    move = speed;
  // The step follows the needle's own rotation, while the band tests the parent's y.
  if (!stop) t.localPosition += t.localRotation * Vec3(0.0f, move, 0.0f);
}

SG_REGISTER_COMPONENT(PointerScript, t) {
  t.Field("speed", &PointerScript::speed);
  t.Field("stop", &PointerScript::stop);
}

}  // namespace sg
