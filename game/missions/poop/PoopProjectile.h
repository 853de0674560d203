// The cannon's shell: when a copy reaches the ground trigger "PoopDetect2" it splashes, reports every
// person in the splash to the cannon mission (TouchPeople of CanonGame on the main camera, once per person)
// and soils them; a person counted loses its "People" tag and its target marker, so no later splash counts
// it again. A person touched directly on the way is soiled but not counted. The shell is destroyed at its
// splash.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sg {

class PoopProjectile : public Component {
 public:
  Handle<SceneObject> PoopExplode;        // splash effect template
  Handle<SceneObject> PoopExplodeSprite;  // second splash template; its own height is the splash height
  float radius = 2.0f;                    // splash radius
  std::string Poopface;                   // texture names given to a soiled person
  std::string Poopbody;
  std::vector<std::string> LoseAnim;  // lose pose flags; one drawn at random per soiled person

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Splash();
  void CountForCannon(SceneObject& person);
};

}  // namespace sg
