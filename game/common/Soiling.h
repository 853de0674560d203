// Soiling a person with poop: the poop body and face textures go on the person's skinned mesh (material 0
// the body, material 1 the face; texture names, Material.h) and, for the poop and the cannon's shell, one
// lose pose drawn at random is switched on.
//
// Layouts: a single person (poop and cannon missions) has the mesh at child 1 and its AnimationController
// on itself; in the throw-poop mission the animated model is the person's child 0, so the mesh is at child 1
// of that model, and the person sets the model's "Lose" flag itself.
#pragma once

#include <string>
#include <vector>

namespace sg {

class Engine;
class SceneObject;

// The poop textures on the SkinnedMeshRenderer of `model`'s child 1. False, logged, when there is no such
// mesh; a mesh with fewer than two materials is logged and gets what it has room for.
bool PutPoopTextures(SceneObject& model, const std::string& bodyTexture, const std::string& faceTexture);

// Soils a single person: the textures on its child 1's mesh, then one of `loseAnim` (drawn uniformly)
// switched on on its AnimationController. What is missing is logged; what exists is still set.
void SoilPerson(Engine& engine, SceneObject& person, const std::string& bodyTexture, const std::string& faceTexture,
                const std::vector<std::string>& loseAnim);

}  // namespace sg
