// Internal to engine/physics: what every world of one engine shares: the world gravity, the layer pairs
// that collide, the ignored collider pairs and the list of live worlds. InstallPhysics makes one per engine;
// worlds and colliders hold it.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Collider;

namespace physics_detail {

class PhysicsWorldImpl;

class PhysicsShared {
 public:
  PhysicsShared();

  Vec3 Gravity() const { return gravity_; }
  // Sets every live world's gravity and the gravity of worlds made later.
  void SetGravity(Vec3 gravity);

  bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  // Bumped by every layer change; worlds then drop their cached pairs.
  uint32_t FilterVersion() const { return filterVersion_; }

  bool HasIgnoredPairs() const { return !ignored_.empty(); }
  bool Ignored(const Collider& a, const Collider& b) const;
  void SetIgnored(const Collider& a, const Collider& b, bool ignored);
  // Drops the ignored pairs of a collider being deleted.
  void Forget(const Collider& collider);

  // Live worlds, in making order; maintained by PhysicsWorldImpl.
  std::vector<PhysicsWorldImpl*> worlds;
  // Delivers the pending contact moments of every world (a collider they name is being deleted).
  void DeliverAllPending();

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  static PairKey KeyOf(const Collider& a, const Collider& b);

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> layerMasks_;
  uint32_t filterVersion_ = 0;
  std::set<PairKey> ignored_;  // handle ids (slot, generation), the smaller first
};

}  // namespace physics_detail
}  // namespace sg
