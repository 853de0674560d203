// Base of BoxCollider, SphereCollider, CapsuleCollider and MeshCollider: a shape on an object, solid or a
// trigger. A collider is part of the nearest rigid body at or above its object (the colliders of one body
// form its compound shape); with no body above it, it is static.
//
// Fields, the object's layer, scale and placement are read before every step and every query, so changes
// take effect there. A disabled collider, or one on an inactive object, is out of its world; leaving ends
// its contacts with exit moments (see PhysicsWorld.h for when moments arrive).
// Sizes are in the object's own units and scale with the object's world (lossy) scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class RigidBody;
class Scene;

namespace physics_detail {
class PhysicsWorldImpl;
class PhysicsShared;
class ContactTracker;
struct ColliderEntry;

// A collider's place in a world. Copies of a collider start outside any world.
struct ColliderLink {
  PhysicsWorldImpl* world = nullptr;
  ColliderEntry* entry = nullptr;
  std::shared_ptr<PhysicsShared> shared;  // kept after leaving, to deliver pending moments at deletion
  int queuedMoments = 0;                  // contact moments naming this collider not yet delivered
  ColliderLink() = default;
  ColliderLink(const ColliderLink&) {}
  ColliderLink& operator=(const ColliderLink&) { return *this; }
};
}  // namespace physics_detail

// A collider's shape, in its object's own units before the object's scale.
struct ColliderShape {
  enum class Kind { None, Box, Sphere, Capsule, Cylinder, Cone, Hull };
  Kind kind = Kind::None;
  Vec3 center{0.0f};                          // offset from the object's origin (not used by Hull)
  Vec3 size{1.0f};                            // Box: edge lengths
  float radius = 0.5f;                        // Sphere, Capsule, Cylinder, Cone
  float height = 2.0f;                        // Capsule (caps included), Cylinder, Cone
  int direction = 1;                          // Capsule axis: 0 = x, 1 = y, 2 = z (Cylinder and Cone stand along y)
  const std::vector<Vec3>* points = nullptr;  // Hull: the points whose convex hull is the shape
};

class Collider : public Component {
 public:
  bool isTrigger = false;  // a trigger overlaps without pushing and reports trigger moments

  ~Collider() override;
  // The rigid body this collider is part of; null when static or outside any world.
  RigidBody* AttachedRigidBody() const;
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnSceneChanged(Scene& from) override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

 private:
  friend class physics_detail::PhysicsWorldImpl;
  friend class physics_detail::ContactTracker;
  physics_detail::ColliderLink link_;
};

}  // namespace sg
