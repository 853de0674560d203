// Internal to engine/physics: the Bullet side of a PhysicsWorld: the dynamics world, the entries of the
// colliders and bodies in it, and the sync between scene and Bullet.
//
// Sync (before every step, query and body call) brings Bullet in line with the scene: which body each
// collider belongs to, triggers, shapes and scales, layers, placements (a changed transform teleports),
// body settings. A body joins Bullet's world at its first sync, where its placed colliders decide its
// shape (BodyEntry::direct). After a step, dynamic bodies whose Bullet placement changed write it back to
// their objects (parents before children), then the contact tracker reads the manifolds.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/FilteringDispatcher.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldEntries.h"

namespace sg {

class Scene;
class SceneObject;

namespace physics_detail {

class PhysicsShared;

class PhysicsWorldImpl {
 public:
  PhysicsWorldImpl(Scene& scene, std::shared_ptr<PhysicsShared> shared);
  ~PhysicsWorldImpl();
  PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
  PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

  Scene& GetScene() const { return scene_; }
  const std::shared_ptr<PhysicsShared>& Shared() const { return shared_; }

  void Step(float seconds);
  void Dispatch();
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  // Brings one body in line with the scene and returns it (for RigidBody's calls).
  btRigidBody& Ready(BodyEntry& body);
  // Drops the cached pairs of the Bullet object holding the collider, so the filter is asked again.
  void Refilter(ColliderEntry& entry);
  void Refilter(Collider& collider);  // a collider of another world or none: nothing

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask, bool hitTriggers);
  void OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, std::vector<Collider*>& out);

  // The collider behind a collision object (a compound's child by index); null when none.
  ColliderEntry* Resolve(const btCollisionObject& object, int childIndex) const;
  Vec3 VelocityOf(const ColliderEntry& entry) const;

 private:
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  void Sync(float seconds);
  void SyncColliders(bool resolveAll);
  void SyncForQuery();
  void RefreshCollider(ColliderEntry& e, bool resolveOwner);
  BodyEntry* FindOwner(const SceneObject& object) const;
  void SetOwner(ColliderEntry& e, BodyEntry* owner);
  void RefreshShape(ColliderEntry& e, Vec3 scale);
  void Place(ColliderEntry& e);
  void Detach(ColliderEntry& e);
  void AddObject(ColliderEntry& e);
  void MoveObject(ColliderEntry& e, bool force);
  // The object's bounds in the broadphase, now: Bullet refreshes only awake objects' by itself.
  void RefreshBounds(btCollisionObject& object);
  void MoveChild(ColliderEntry& e, bool force);
  void RefreshLayer(ColliderEntry& e);
  void WakeTouching(const ColliderEntry& e);

  bool SyncBody(BodyEntry& b, float seconds);
  void ApplySettings(BodyEntry& b);
  void SetKinematic(BodyEntry& b, bool kinematic);
  void ApplyMass(BodyEntry& b);
  void ApplyGravity(BodyEntry& b);
  void ApplyConstraints(BodyEntry& b);
  void EnterWorld(BodyEntry& b);
  void UseCompound(BodyEntry& b);
  void AddChild(BodyEntry& b, ColliderEntry& e);
  void RemoveChild(BodyEntry& b, ColliderEntry& e);
  void SyncPose(BodyEntry& b);
  void ApplyDrag(BodyEntry& b, float seconds);
  void WriteBack();
  void SortWriteOrder();

  Scene& scene_;
  std::shared_ptr<PhysicsShared> shared_;
  // NOTE: small starting pools: Bullet's defaults (4096 manifolds and algorithms) are zeroed for every
  // world, and every scene has one; a full pool falls back to the heap.
  btDefaultCollisionConfiguration config_{SmallPools()};
  // NOTE: Bullet ships its sphere-box test switched off (marked buggy in old releases) and uses its general
  // convex test, at twice the cost for a crowd of balls on the ground. The 3.24 test is sound (centre
  // inside included; box edges rounded by the box margin, at most 4 cm); the tests cover it.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
  FilteringDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  PairFilter pairFilter_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  ContactTracker contacts_;

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<ColliderEntry*> colliderList_;  // the same, for the contact tracker
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<BodyEntry*> writeOrder_;  // bodies by depth, parents first
  Vec3 gravity_;
  uint32_t seenFilterVersion_ = 0;
  bool ownersDirty_ = false;  // a body or collider came or went: resolve every collider's body
  bool orderDirty_ = false;
  bool aabbsDirty_ = false;  // something moved since Bullet last updated its bounds
  bool stepping_ = false;
};

}  // namespace physics_detail
}  // namespace sg
