// What a splash of poop does on the square, shared by the falling poop of the poop mission
// (JoystickPlayerExample) and the cannon's shell (PoopProjectile): the two splash effects at the impact,
// the people caught in the splash sphere, and the soiling of a person.
//
// Soiling a person: on the SkinnedMeshRenderer of the person's child 1, material 0 gets the poop body
// texture and material 1 the poop face texture (texture names, Material.h); one flag drawn at random from
// the lose poses is switched on on the person's AnimationController.
#pragma once

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

// The collision layer of the people's bodies: a poop touching one counts as a direct hit.
inline constexpr int kPeopleLayer = 11;
// The splash sphere is centred this far above the impact, so it catches people by their bodies and heads.
inline constexpr float kSplashLift = 2.0f;

// Copies a template at a world placement (under `parent` when given) and shows the copy: templates wait
// hidden in the scene, so their copies would start hidden too. Null, logged, when there is no template.
SceneObject* SpawnShown(Engine& engine, const SceneObject* templateObject, Vec3 position, Quat rotation,
                        SceneObject* parent = nullptr);

// Both splash effects, unrotated, at (impact x, height of `sprite`'s own position, impact z). Without a
// sprite template the impact's own height is used.
void SpawnSplashEffects(Engine& engine, const SceneObject* explode, const SceneObject* sprite, Vec3 impact);

// The people caught by a splash: one entry per collider overlapping the sphere of `radius` centred
// kSplashLift above the impact whose object has a RigidBody and the tag "People" (a person with two such
// colliders appears twice), in the physics query's order.
std::vector<SceneObject*> PeopleInSplash(Engine& engine, Vec3 impact, float radius);

// Soils the person (see above). A missing mesh, material or animator is logged; what exists is still set.
void SoilPerson(Engine& engine, SceneObject& person, const std::string& bodyTexture, const std::string& faceTexture,
                const std::vector<std::string>& loseAnim);

}  // namespace sg
