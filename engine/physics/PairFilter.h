// Internal to engine/physics: which collider pairs a world considers at all.
//
// Broadphase (cached while two bounding boxes overlap): a pair needs a rigid body on at least one side.
// Narrowphase (every step, and per child shape of a compound): not the same body, layers that collide, not
// an ignored pair. A change to what the narrowphase rule reads (a layer, an ignored pair, an owner) must
// drop the cached pairs of the colliders involved (PhysicsWorldImpl does), or stale contacts would stay.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace sg::physics_detail {

struct ColliderEntry;

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  static bool Collide(const ColliderEntry& a, const ColliderEntry& b);
  // The narrowphase rule for two collision objects; child shapes of compounds are left to the shape filter.
  static bool CollideObjects(const btCollisionObject& a, const btCollisionObject& b);
  // Installs the per-child-shape rule into Bullet's compound algorithms (process-wide, once).
  static void InstallChildShapeFilter();
  // The collider entry on a collision object that is one collider's own; null for a body or anything else.
  static ColliderEntry* EntryOf(const btCollisionObject& object);
};

}  // namespace sg::physics_detail
