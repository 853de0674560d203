/*
 * Closes the cannon's firing loop: CanonGame::ShootE only requests the clip, and the clip's event
 * comes back through here to launch the shell.
 */
#include "game/missions/cannon/CanonFire.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/cannon/CanonGame.h"

namespace sg {

void CanonFire::Bazooka() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  // A missing muzzle or particle system skips the effect alone; the shot below still goes.
  if (SceneObject* muzzle = Object().Child(0))
    if (ParticleSystem* effect = muzzle->GetComponent<ParticleSystem>()) effect->Play();
  if (CanonGame* cannon = OnMainCamera<CanonGame>(engine)) cannon->Shoot();
}

SG_REGISTER_COMPONENT(CanonFire, t) { t.Method("Bazooka", &CanonFire::Bazooka); }

}  // namespace sg
