/*
 * Retires fired shells through two timer chains that share armed_. The fall chain runs from the
 * start until the first contact sets the flag; the rest chain then takes over until the shell is
 * switched off or destroyed.
 */
#include "game/missions/chase_crow/ShellRest.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace sg {

void ShellRest::OnStart() {
  Invoke([this] { CheckFall(); }, kFallCheck);
}

void ShellRest::OnCollisionEnter(const Collision&) {
  // Later bounces must not start further rest chains.
  if (armed_) return;
  armed_ = true;
  Invoke([this] { Check(); }, kRestDelay);
}

void ShellRest::Check() {
  auto* body = GetComponent<RigidBody>();
  if (!body || !body->Enabled()) return;
  // Tested before the speed, since a shell falling off an edge would otherwise be rechecked
  // forever.
  if (Lost()) return;
  if (glm::length(body->Velocity()) > kRestingSpeed || glm::length(body->AngularVelocity()) > kRestingSpeed) {
    Invoke([this] { Check(); }, kRecheck);
    return;
  }
  body->SetEnabled(false);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
}

void ShellRest::CheckFall() {
  if (!armed_ && !Lost()) Invoke([this] { CheckFall(); }, kFallCheck);
}

bool ShellRest::Lost() {
  if (GetTransform().Position().y >= kLostBelow) return false;
  GetEngine().Destroy(&Object());
  return true;
}

SG_REGISTER_COMPONENT(ShellRest, t) {}

}  // namespace sg
