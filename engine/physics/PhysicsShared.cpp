/*
 * Keeps the settings common to an engine's worlds. A gravity change is pushed to the live worlds
 * at once, while a layer change raises filterVersion_, which each world compares with the version
 * it last saw. Ignored pairs are stored by handle id, not by pointer.
 */
#include "engine/physics/PhysicsShared.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace sg::physics_detail {

PhysicsShared::PhysicsShared() { layerMasks_.fill(0xFFFFFFFFu); }

void PhysicsShared::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  for (PhysicsWorldImpl* w : worlds) w->SetGravity(gravity);
}

void PhysicsShared::SetLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  // Both rows change, so LayersCollide may read just one: parting 3 and 5 clears bit 5 of row 3
  // and bit 3 of row 5.
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  } else {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  }
  ++filterVersion_;
}

PhysicsShared::PairKey PhysicsShared::KeyOf(const Collider& a, const Collider& b) {
  const auto pack = [](HandleId id) { return (uint64_t{id.index} << 32) | id.generation; };
  const uint64_t x = pack(a.Id()), y = pack(b.Id());
  // Ordering the two ids makes (a, b) and (b, a) the same key.
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

bool PhysicsShared::Ignored(const Collider& a, const Collider& b) const { return ignored_.count(KeyOf(a, b)) > 0; }

void PhysicsShared::SetIgnored(const Collider& a, const Collider& b, bool ignored) {
  if (ignored) {
    ignored_.insert(KeyOf(a, b));
  } else {
    ignored_.erase(KeyOf(a, b));
  }
}

void PhysicsShared::Forget(const Collider& collider) {
  const uint64_t id = (uint64_t{collider.Id().index} << 32) | collider.Id().generation;
  std::erase_if(ignored_, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void PhysicsShared::DeliverAllPending() {
  // NOTE: a copy, since a moment may make a scene (and so a world).
  const std::vector<PhysicsWorldImpl*> live = worlds;
  // The search skips a world that an earlier delivery destroyed, whose pointer in the copy would
  // dangle.
  for (PhysicsWorldImpl* w : live)
    if (std::find(worlds.begin(), worlds.end(), w) != worlds.end()) w->Dispatch();
}

}  // namespace sg::physics_detail
