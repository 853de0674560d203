/*
 * Free functions that hold no state of their own: one places the effects, one queries physics for
 * the people in reach, one changes a person's look and pose. They are independent steps, so the
 * caller decides on the order and on what else happens to a person.
 */
#include "game/missions/poop/PoopSplash.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace sg {

SceneObject* SpawnShown(Engine& engine, const SceneObject* templateObject, Vec3 position, Quat rotation,
                        SceneObject* parent) {
  if (!templateObject) {
    Log::Warning("a poop effect or marker template is not set in the scene; nothing copied");
    return nullptr;
  }
  SceneObject& copy = engine.Instantiate(*templateObject, position, rotation, parent);
  copy.SetActive(true);
  return &copy;
}

void SpawnSplashEffects(Engine& engine, const SceneObject* explode, const SceneObject* sprite, Vec3 impact) {
  // An impact at (3, 0.4, 5) with the sprite template at height 0.1 puts both effects at (3, 0.1,
  // 5).
  const float height = sprite ? sprite->transform.Position().y : impact.y;
  const Vec3 at{impact.x, height, impact.z};
  SpawnShown(engine, explode, at, kQuatIdentity);
  SpawnShown(engine, sprite, at, kQuatIdentity);
}

std::vector<SceneObject*> PeopleInSplash(Engine& engine, Vec3 impact, float radius) {
  std::vector<SceneObject*> people;
  // With the lift of 2 and a radius of 2, an impact at height 0 covers heights 0 to 4, the impact
  // point being the sphere's lowest point.
  for (Collider* collider : OverlapSphere(engine, impact + Vec3(0.0f, kSplashLift, 0.0f), radius)) {
    SceneObject& object = collider->Object();
    // Tag and body are looked for on the collider's own object; its parents are not searched.
    if (object.tag == "People" && object.GetComponent<RigidBody>()) people.push_back(&object);
  }
  return people;
}

void SoilPerson(Engine& engine, SceneObject& person, const std::string& bodyTexture, const std::string& faceTexture,
                const std::vector<std::string>& loseAnim) {
  SceneObject* model = person.Child(1);
  auto* skin = model ? model->GetComponent<SkinnedMeshRenderer>() : nullptr;
  if (!skin) {
    Log::Warning(person.name + ": no SkinnedMeshRenderer at child 1 to soil");
  } else {
    std::vector<Material>& materials = skin->materials;
    if (materials.size() < 2)
      Log::Warning(model->name + ": a soiled person needs a body and a face material, it has " +
                   std::to_string(materials.size()));
    // A model with a single material still gets its body texture after the warning; materials past
    // the second are left alone.
    if (!materials.empty()) materials[0].mainTexture = bodyTexture;
    if (materials.size() >= 2) materials[1].mainTexture = faceTexture;
  }
  if (loseAnim.empty()) {
    Log::Warning(person.name + " soiled without a lose pose: LoseAnim is empty");
    return;
  }
  auto* animator = person.GetComponent<AnimationController>();
  if (!animator) {
    Log::Warning(person.name + ": no AnimationController for its lose pose");
    return;
  }
  // Flags already on stay on, so a person soiled twice can carry two.
  animator->SetBool(loseAnim[engine.random.Range(0, static_cast<int>(loseAnim.size()))], true);
}

}  // namespace sg
