// What a splash of poop does on the square, shared by the falling poop of the poop mission
// (JoystickPlayerExample) and the cannon's shell (PoopProjectile, missions/poop/): the two splash effects at
// the impact and the people caught in the splash sphere. Soiling the people caught is game/common/Soiling.h.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

// The collision layer of the people's bodies: a poop touching one counts as a direct hit.
inline constexpr int kPeopleLayer = 11;
// The splash sphere is centred this far above the impact, so it catches people by their bodies and heads.
inline constexpr float kSplashLift = 2.0f;

// How long the splash effects stay: the burst is over and the stain seen on the result screen by then.
// NOTE: the templates carry no self-destroy of their own, and a lost fall is retried in the same scene, so
// copies that stayed would pile up with every retry.
inline constexpr float kSplashEffectSeconds = 4.0f;

// Both splash effects, unrotated and shown, at (impact x, height of `sprite`'s own position, impact z),
// each destroyed kSplashEffectSeconds later. Without a sprite template the impact's own height is used.
void SpawnSplashEffects(Engine& engine, const SceneObject* explode, const SceneObject* sprite, Vec3 impact);

// The people caught by a splash: one entry per collider overlapping the sphere of `radius` centred
// kSplashLift above the impact whose object has a RigidBody and the tag "People" (a person with two such
// colliders appears twice), in the physics query's order.
std::vector<SceneObject*> PeopleInSplash(Engine& engine, Vec3 impact, float radius);

}  // namespace sg
