#include "game/props/Bouncer.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace sg {

void Bouncer::OnCollisionEnter(const Collision& collision) {
  Log::Info("Bounce");
  if (!collision.rigidBody || collision.contacts.empty()) return;
  // NOTE: the engine's contact normal points out of the other collider toward this one; the push goes the
  // other way, out of this surface, so the body is thrown off the bouncer rather than into it.
  collision.rigidBody->AddForce(-collision.contacts.front().normal * power, ForceMode::Impulse);
}

SG_REGISTER_COMPONENT(Bouncer, t) { t.Field("power", &Bouncer::power); }

}  // namespace sg
