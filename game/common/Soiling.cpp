/*
 * Marks a person as hit by poop: two texture names go on the skinned mesh under child 1, the hit
 * sound plays, and one lose flag is switched on. SoilPerson does the textures first and ignores
 * their result, so a model without that mesh still gets its sound and pose.
 */
#include "game/common/Soiling.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace sg {

bool PutPoopTextures(SceneObject& model, const std::string& bodyTexture, const std::string& faceTexture) {
  SceneObject* mesh = model.Child(1);
  auto* skin = mesh ? mesh->GetComponent<SkinnedMeshRenderer>() : nullptr;
  if (!skin) {
    Log::Warning(model.name + ": no SkinnedMeshRenderer at child 1 to soil");
    return false;
  }
  // Taken by reference: the names written below must land in the renderer's own list, not in a
  // copy.
  std::vector<Material>& materials = skin->materials;
  if (materials.size() < 2)
    Log::Warning(mesh->name + ": a soiled person needs a body and a face material, it has " +
                 std::to_string(materials.size()));
  if (!materials.empty()) materials[0].mainTexture = bodyTexture;
  if (materials.size() >= 2) materials[1].mainTexture = faceTexture;
  return true;
}

void SoilPerson(Engine& engine, SceneObject& person, const std::string& bodyTexture, const std::string& faceTexture,
                const std::vector<std::string>& loseAnim) {
  PutPoopTextures(person, bodyTexture, faceTexture);
  engine.GetSound().Play("Hit");
  if (loseAnim.empty()) {
    Log::Warning(person.name + " soiled without a lose pose: LoseAnim is empty");
    return;
  }
  auto* animator = person.GetComponent<AnimationController>();
  if (!animator) {
    Log::Warning(person.name + ": no AnimationController for its lose pose");
    return;
  }
  // An empty list has already returned above, so there is an index to draw.
  animator->SetBool(loseAnim[engine.random.Range(0, static_cast<int>(loseAnim.size()))], true);
}

}  // namespace sg
