// What the collision moments hear (Component::OnCollisionEnter / Stay / Exit): the other collider, its
// object and body, the contact points and the relative velocity.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  Vec3 point{0.0f};               // world, midway between the two surfaces
  Vec3 normal{0.0f, 1.0f, 0.0f};  // unit, out of the other collider's surface toward this side
  float separation = 0.0f;        // metres; negative while the surfaces overlap
};

// Valid only during the moment that receives it.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  SceneObject* object = nullptr;       // the other collider's object
  RigidBody* rigidBody = nullptr;      // the body the other collider belongs to; null for a static collider
  Collider* thisCollider = nullptr;    // this side's collider (the receiver may be the object of its body)
  std::vector<ContactPoint> contacts;  // up to 4; empty on exit
  // This side's body velocity minus the other's at the start of the step (before the contact acted), m/s.
  Vec3 relativeVelocity{0.0f};
};

}  // namespace sg
