/*
 * Starts a countdown when the component is enabled and disarms the ring at its end unless it was
 * caught.
 */
#include "game/missions/save_people/BuoyScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace sg {

void BuoyScript::OnEnable() { StartSequence(Timeout()); }

Sequence BuoyScript::Timeout() {
  co_await WaitSeconds{kTimeout};
  // Read after the wait, so a catch at 1.9 s still counts.
  if (isTouch) co_return;
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  if (SceneObject* first = Object().Child(0)) first->SetActive(false);
}

SG_REGISTER_COMPONENT(BuoyScript, t) {
  t.Field("isTouch", &BuoyScript::isTouch);
  t.Method("Timeout", &BuoyScript::Timeout);
}

}  // namespace sg
