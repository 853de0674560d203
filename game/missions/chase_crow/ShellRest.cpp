/*
 * Takes a shell from its first contact to rest through one chain of delayed checks, which ends
 * when the body is switched off or found missing.
 */
#include "game/missions/chase_crow/ShellRest.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace sg {

void ShellRest::OnCollisionEnter(const Collision&) {
  if (armed_) return;
  armed_ = true;
  Invoke([this] { Check(); }, kRestDelay);
}

void ShellRest::Check() {
  auto* body = GetComponent<RigidBody>();
  if (!body || !body->Enabled()) return;
  // Both speeds must be low, so a shell spinning on the spot keeps its body.
  if (glm::length(body->Velocity()) > kRestingSpeed || glm::length(body->AngularVelocity()) > kRestingSpeed) {
    Invoke([this] { Check(); }, kRecheck);
    return;
  }
  body->SetEnabled(false);
}

SG_REGISTER_COMPONENT(ShellRest, t) {}

}  // namespace sg
