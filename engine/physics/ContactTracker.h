// Internal to engine/physics: turns a world's contact manifolds into trigger and collision moments.
//
// After each step Gather() reads every touching collider pair from Bullet's manifolds, compares them with
// the previous step's pairs and queues enter / stay / exit (no stay for a solid pair at rest: both sides
// static or asleep, PhysicsWorld.h); Remove() queues the exits of a collider leaving
// the world at once; Dispatch() delivers the queue in order, through Engine::SendTrigger / SendCollision, to
// the objects of both colliders and the objects of their bodies. Moments naming a collider or body deleted
// meanwhile are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairIndex.h"

namespace sg {

class Collider;
class RigidBody;

namespace physics_detail {

class PhysicsWorldImpl;
struct ColliderEntry;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorldImpl& world) : world_(world) {}
  ~ContactTracker();

  void Gather(btDispatcher& dispatcher, const std::vector<ColliderEntry*>& entries);
  void Remove(ColliderEntry& entry);
  // The bodies on the other side of the entry's pairs of the last step.
  void BodiesTouching(const ColliderEntry& entry, std::vector<RigidBody*>& out) const;
  void Dispatch(Engine& engine);

 private:
  // One touching pair; `a` is the collider with the smaller handle slot.
  struct Pair {
    uint64_t key = 0;
    Handle<Collider> a, b;
    Handle<RigidBody> bodyA, bodyB;
    bool trigger = false;
    bool removed = false;
    bool resting = false;  // solid, and nothing on either side is awake: no stay moments
    uint8_t pointCount = 0;
    std::array<ContactPoint, 4> points;  // normals out of b toward a
    Vec3 relativeVelocity{0.0f};         // a's body minus b's
  };
  struct Queued {
    ContactPhase phase;
    Pair pair;
  };

  Pair& Touching(ColliderEntry& e0, ColliderEntry& e1, bool trigger);
  static void AddPoint(Pair& pair, const btManifoldPoint& point, bool body0IsA);
  void Compare();
  void Queue(ContactPhase phase, const Pair& pair);
  void Deliver(Engine& engine, const Queued& moment);
  void DeliverCollision(Engine& engine, ContactPhase phase, const Pair& pair, bool sideA, Collider& self,
                        Collider& other);

  PhysicsWorldImpl& world_;
  std::vector<Pair> previous_, current_;
  PairIndex previousIndex_, currentIndex_;
  std::vector<Queued> queue_;
  Collision scratch_;
  bool dispatching_ = false;
};

}  // namespace physics_detail
}  // namespace sg
