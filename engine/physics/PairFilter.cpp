/*
 * Decides in two stages which pairs Bullet works on. The broadphase test wants a body on either
 * side; Collide then applies owner, layers and ignored pairs, reached through CollideObjects for
 * whole objects and ChildShapesCollide for the children of compounds. The user index of a
 * collision object must match what its user pointer holds, since the casts rely on it.
 */
#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/PhysicsShared.h"
#include "engine/physics/WorldEntries.h"

namespace sg::physics_detail {
namespace {

HostKind KindOf(const btCollisionObject& o) { return static_cast<HostKind>(o.getUserIndex()); }

bool OnBodySide(const btCollisionObject& o) {
  switch (KindOf(o)) {
    case HostKind::Body:
      return true;
    case HostKind::Collider:
      // A collider with an object of its own counts when a body owns it, so a body's trigger can
      // meet static colliders.
      return static_cast<const ColliderEntry*>(o.getUserPointer())->owner != nullptr;
    case HostKind::None:
      break;
  }
  return false;
}

bool ChildShapesCollide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const auto* a = static_cast<const ColliderEntry*>(shape0->getUserPointer());
  const auto* b = static_cast<const ColliderEntry*>(shape1->getUserPointer());
  // A child shape that carries no entry has no rule to apply, so its pair passes.
  return !a || !b || PairFilter::Collide(*a, *b);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return OnBodySide(*a) || OnBodySide(*b);
}

bool PairFilter::Collide(const ColliderEntry& a, const ColliderEntry& b) {
  // Without the null test, two colliders with no body would compare as equal owners and be
  // rejected as one body.
  if (a.owner && a.owner == b.owner) return false;
  if (!a.shared->LayersCollide(a.layer, b.layer)) return false;
  return !a.shared->HasIgnoredPairs() || !a.shared->Ignored(*a.collider, *b.collider);
}

ColliderEntry* PairFilter::EntryOf(const btCollisionObject& o) {
  return KindOf(o) == HostKind::Collider ? static_cast<ColliderEntry*>(o.getUserPointer()) : nullptr;
}

// The one collider an object stands for: its own, or a body's single collider used directly.
static const ColliderEntry* SingleEntryOf(const btCollisionObject& o) {
  if (KindOf(o) != HostKind::Body) return PairFilter::EntryOf(o);
  const auto* b = static_cast<const BodyEntry*>(o.getUserPointer());
  return b->direct ? b->children[0] : nullptr;
}

bool PairFilter::CollideObjects(const btCollisionObject& a, const btCollisionObject& b) {
  const ColliderEntry* ea = SingleEntryOf(a);
  const ColliderEntry* eb = SingleEntryOf(b);
  if (ea && eb) return Collide(*ea, *eb);
  // A body against one of its own triggers.
  if (ea && KindOf(b) == HostKind::Body) return ea->owner != b.getUserPointer();
  if (eb && KindOf(a) == HostKind::Body) return eb->owner != a.getUserPointer();
  // Reached for a compound body, among others; its children are judged one by one in
  // ChildShapesCollide.
  return true;
}

void PairFilter::InstallChildShapeFilter() {
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

}  // namespace sg::physics_detail
