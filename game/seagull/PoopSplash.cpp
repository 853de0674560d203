/*
 * Two functions without state of their own: one plays the splash sound and spawns both effects at
 * a shared point, the other filters a physics sphere query down to people.
 */
#include "game/seagull/PoopSplash.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/common/TemplateCopy.h"

namespace sg {

void SpawnSplashEffects(Engine& engine, const SceneObject* explode, const SceneObject* sprite, Vec3 impact) {
  // An impact at (3, 0.4, 5) with a sprite template at height 0.1 puts both effects at (3, 0.1,
  // 5).
  const float height = sprite ? sprite->transform.Position().y : impact.y;
  const Vec3 at{impact.x, height, impact.z};
  engine.GetSound().Play("Splash");
  SpawnShown(engine, explode, at, kQuatIdentity, nullptr, kSplashEffectSeconds);
  SpawnShown(engine, sprite, at, kQuatIdentity, nullptr, kSplashEffectSeconds);
}

std::vector<SceneObject*> PeopleInSplash(Engine& engine, Vec3 impact, float radius) {
  std::vector<SceneObject*> people;
  // With a radius of 1.5 the sphere spans heights 0.5 to 3.5 above the impact.
  for (Collider* collider : OverlapSphere(engine, impact + Vec3(0.0f, kSplashLift, 0.0f), radius)) {
    SceneObject& object = collider->Object();
    // The RigidBody must sit on the collider's own object, so a tagged part without one is passed
    // over.
    if (object.tag == "People" && object.GetComponent<RigidBody>()) people.push_back(&object);
  }
  return people;
}

}  // namespace sg
