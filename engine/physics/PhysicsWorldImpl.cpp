/*
 * Keeps a Bullet world matched to one scene and runs steps and queries on it. Sync compares the
 * copies held in each entry with the live components and changes Bullet where they differ.
 * Colliders are synced before bodies, because a body picks its shape from the children placed by
 * then when it enters Bullet's world. Solid colliders with an owner become children of its
 * compound, while triggers and static colliders get collision objects of their own. A step then
 * simulates, writes poses back and gathers contacts. The dirty flags carry owner, order and bounds
 * changes to the next place that needs them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsShared.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeFactory.h"

namespace sg::physics_detail {
namespace {

// Bullet treats a mass of zero as static, so a dynamic body's mass is kept at least this large.
constexpr float kMinMass = 1e-7f;

// Removes in constant time by moving the last element into the gap: taking index 1 out of 4 puts
// entry 3 at 1 and sets its index to 1. List order is not kept. The caller receives ownership and
// so decides when the entry dies.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, T& entry) {
  std::unique_ptr<T> out = std::move(list[entry.index]);
  if (entry.index + 1 < list.size()) {
    list[entry.index] = std::move(list.back());
    list[entry.index]->index = entry.index;
  }
  list.pop_back();
  return out;
}

// The comparison is exact, so even the smallest move by Bullet is written back to the scene.
bool SamePlacement(const btTransform& a, const btTransform& b) {
  const btVector3 &p = a.getOrigin(), &q = b.getOrigin();
  if (p.x() != q.x() || p.y() != q.y() || p.z() != q.z()) return false;
  return a.getBasis() == b.getBasis();
}

bool IsIdentity(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  return o.x() == 0.0f && o.y() == 0.0f && o.z() == 0.0f && t.getBasis() == btMatrix3x3::getIdentity();
}

// A root object has depth 0 and its child depth 1; WriteBack handles lower depths first.
int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(Scene& scene, std::shared_ptr<PhysicsShared> shared)
    : scene_(scene),
      shared_(std::move(shared)),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      contacts_(*this),
      gravity_(shared_->Gravity()),
      seenFilterVersion_(shared_->FilterVersion()) {
  PairFilter::InstallChildShapeFilter();
  // Bullet looks collision algorithms up by the ordered pair of shape types, so both orders are
  // registered; m_swapped marks the one where the box comes first.
  boxSphere_.m_swapped = true;
  dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
  dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
  world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
  // NOTE: Bullet refreshes only the awake objects' bounds each step, so a body asleep for good (a heap of
  // settled projectiles) drops to the broadphase's fixed tree and costs the steps nothing; whatever this
  // class moves without waking is refreshed where it moves it (RefreshBounds).
  world_.setForceUpdateAllAabbs(false);
  world_.setGravity(ToBt(gravity_));
  shared_->worlds.push_back(this);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // The world leaves the shared list first, so engine-wide calls no longer reach it while it is
  // taken down. Unregistering then clears the components' links to it. Exits queued on the way go
  // with contacts_, whose destructor takes their counts back.
  std::erase(shared_->worlds, this);
  while (!colliders_.empty()) Unregister(*colliders_.back()->collider);
  while (!bodies_.empty()) Unregister(*bodies_.back()->rigidBody);
}

// ------------------------------------------------------------------------------------------- stepping

void PhysicsWorldImpl::Step(float seconds) {
  // Written as a negation so that a NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0f)) return;
  assert(!stepping_ && "a world stepped from inside its own step");
  stepping_ = true;
  Sync(seconds);
  // NOTE: no sub-steps and no interpolation: one call is exactly one step of `seconds`.
  world_.stepSimulation(seconds, 0, seconds);
  WriteBack();
  contacts_.Gather(dispatcher_, colliderList_);
  // Bullet works out bounds before it moves the bodies, so after a step they lag behind and the
  // next query has to update them.
  aabbsDirty_ = true;
  stepping_ = false;
}

void PhysicsWorldImpl::Dispatch() { contacts_.Dispatch(scene_.GetEngine()); }

void PhysicsWorldImpl::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_.setGravity(ToBt(gravity));
  for (auto& b : bodies_) b->body->activate();
}

void PhysicsWorldImpl::Sync(float seconds) {
  SyncColliders(false);
  // The |= runs SyncBody for every body; a || would stop calling it after the first depth change.
  for (auto& b : bodies_) orderDirty_ |= SyncBody(*b, seconds);
}

void PhysicsWorldImpl::SyncColliders(bool resolveAll) {
  if (shared_->FilterVersion() != seenFilterVersion_) {
    seenFilterVersion_ = shared_->FilterVersion();
    btOverlappingPairCache* cache = world_.getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // Cleaning frees a pair's cached algorithm and its contacts but keeps the pair, so the next
    // step asks the narrowphase rule afresh.
    for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], &dispatcher_);
  }
  // Reads and clears the flag in one go: a single pass that resolves all owners settles every
  // change noted so far.
  resolveAll |= std::exchange(ownersDirty_, false);
  for (size_t i = 0; i < colliders_.size(); ++i) RefreshCollider(*colliders_[i], resolveAll);
}

// Zero seconds syncs fields and poses without applying drag or touching stepVelocity, so a query
// doesn't alter the motion. The bounds come last because the sync itself may mark them dirty.
void PhysicsWorldImpl::SyncForQuery() {
  Sync(0.0f);
  if (aabbsDirty_) world_.updateAabbs();
  aabbsDirty_ = false;
}

btRigidBody& PhysicsWorldImpl::Ready(BodyEntry& b) {
  // Only this body joins Bullet's world here: the others may not be where they are going yet.
  if (ownersDirty_ || shared_->FilterVersion() != seenFilterVersion_) {
    // With owners out of date, any collider may belong to this body or have left it, so all of
    // them are resolved and not just its current children.
    SyncColliders(true);
  } else {
    // Walks a copy, since refreshing a collider can detach it and change b.children.
    const std::vector<ColliderEntry*> children = b.children;
    for (ColliderEntry* c : children) RefreshCollider(*c, false);
  }
  orderDirty_ |= SyncBody(b, 0.0f);
  return *b.body;
}

// ------------------------------------------------------------------------------------------ colliders

void PhysicsWorldImpl::Register(Collider& collider) {
  assert(!collider.link_.world);
  // Only the entry is made here. Owner, shape and placement wait for the next sync, which
  // ownersDirty_ makes resolve owners.
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &collider;
  e->shared = shared_.get();
  e->index = colliders_.size();
  e->layer = collider.Object().layer;
  collider.link_.world = this;
  collider.link_.entry = e.get();
  collider.link_.shared = shared_;
  colliderList_.push_back(e.get());
  colliders_.push_back(std::move(e));
  ownersDirty_ = true;
}

void PhysicsWorldImpl::Unregister(Collider& collider) {
  ColliderEntry& e = *collider.link_.entry;
  // Detach comes before Remove: it may wake the bodies resting on this collider, which it finds
  // through the pairKeys that Remove clears.
  Detach(e);
  contacts_.Remove(e);
  if (e.owner) std::erase(e.owner->owned, &e);
  std::erase(colliderList_, &e);
  // Holds the entry until the function ends, so `e` stays valid up to that point.
  std::unique_ptr<ColliderEntry> gone = TakeOut(colliders_, e);
  collider.link_.world = nullptr;
  collider.link_.entry = nullptr;
}

// Brings one entry up to date in a fixed order: owner, trigger flag, shape, placement, layer. The
// first three can each detach the collider, which leaves its placement at None and makes the later
// branch place it anew.
void PhysicsWorldImpl::RefreshCollider(ColliderEntry& e, bool resolveOwner) {
  const SceneObject& object = e.collider->Object();
  bool chainChanged = e.chain.empty() || e.chain.front() != &object;
  // Checks that the cached chain of parents still holds. For a chain of 3, i = 1 and 2 compare
  // each object's parent with the next element, and i = 3 requires that the last one has no
  // parent.
  for (size_t i = 1; !chainChanged && i <= e.chain.size(); ++i) {
    const SceneObject* parent = e.chain[i - 1]->Parent();
    chainChanged = i == e.chain.size() ? parent != nullptr : parent != e.chain[i];
  }
  if (chainChanged) {
    e.chain.clear();
    for (const SceneObject* o = &object; o; o = o->Parent()) e.chain.push_back(o);
  }
  if (resolveOwner || chainChanged) SetOwner(e, FindOwner(object));
  const bool trigger = e.collider->isTrigger;
  // The flag decides between a compound child and a separate object, so a change means taking the
  // collider out and placing it again.
  if (trigger != e.trigger) Detach(e);
  e.trigger = trigger;
  RefreshShape(e, object.transform.LossyScale());
  if (!e.btShape) return;
  if (e.placement == Placement::None) {
    Place(e);
  } else if (e.placement == Placement::Object) {
    MoveObject(e, false);
  } else {
    MoveChild(e, false);
  }
  RefreshLayer(e);
}

// Takes the nearest body at or above the object that is registered in this world; a body that
// isn't is passed over and the search goes on upward.
BodyEntry* PhysicsWorldImpl::FindOwner(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const RigidBody* rb = o->GetComponent<RigidBody>();
    if (rb && rb->link_.world == this) return rb->link_.entry;
  }
  return nullptr;
}

void PhysicsWorldImpl::SetOwner(ColliderEntry& e, BodyEntry* owner) {
  if (owner == e.owner) return;
  if (e.owner) std::erase(e.owner->owned, &e);
  // NOTE: even a trigger's own object goes, since the broadphase decided its pairs by the old owner.
  Detach(e);
  // Set after Detach, whose WakeTouching must still see the old owner: when a static collider
  // joins a body, whatever rested on it is woken.
  e.owner = owner;
  if (owner) owner->owned.push_back(&e);
}

void PhysicsWorldImpl::RefreshShape(ColliderEntry& e, Vec3 scale) {
  const ColliderShape shape = e.collider->Shape();
  if (e.built && e.scale == scale && SameShape(shape, e.shape, e.points)) return;
  std::unique_ptr<btCollisionShape> made = MakeShape(shape, scale);
  e.shape = shape;
  // The points are copied because the shape points into the component's own vector, which can be
  // edited in place; a kept pointer would then compare equal to itself. The pointer in the stored
  // shape is cleared for the same reason.
  e.points = shape.points ? *shape.points : std::vector<Vec3>{};
  e.shape.points = nullptr;
  e.scale = scale;
  e.built = true;
  if (!made && !e.warnedNoShape) {
    Log::Warning(e.collider->Type().name + " on \"" + e.collider->Object().name +
                 "\" has no shape; it touches nothing");
    e.warnedNoShape = true;
  }
  if (made) made->setUserPointer(&e);
  // Bullet refers to the shape by raw pointer, so the collider has to be out of the world before
  // the assignment below destroys the old one. With no new shape it simply stays out.
  Detach(e);
  e.btShape = std::move(made);
}

void PhysicsWorldImpl::Place(ColliderEntry& e) {
  if (!e.trigger && e.owner) {
    e.placement = Placement::CompoundChild;
    e.placedIn = e.owner;
    // AddChild hands childTransform to the compound, so it is computed first.
    MoveChild(e, true);
    AddChild(*e.owner, e);
  } else {
    AddObject(e);
  }
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::AddObject(ColliderEntry& e) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(e.btShape.get());
  object->setUserIndex(static_cast<int>(HostKind::Collider));
  object->setUserPointer(&e);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger must keep looking at sleeping bodies that something moves into it.
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // A solid static collider counts as asleep, as Bullet's own static bodies do: a body sleeping on it
    // then costs Bullet no contact test, step after step (the awake still meet it as before).
    object->setActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  e.object = std::move(object);
  e.placement = Placement::Object;
  e.placedIn = nullptr;
  // Placed before it is added, so that the broadphase starts with the right bounds.
  MoveObject(e, true);
  world_.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorldImpl::MoveObject(ColliderEntry& e, bool force) {
  const Transform& t = e.collider->GetTransform();
  const Mat4 world = t.WorldMatrix();
  if (!force && world == e.lastWorld) return;
  // Wakes the bodies touching at the old place before the collider moves away from under them.
  if (!force) WakeTouching(e);
  e.lastWorld = world;
  // The centre goes through the full matrix, so the object's scale stretches the offset too. The
  // Bullet transform below holds just rotation and position; the shape was already built with the
  // scale.
  const Vec3 origin(world * Vec4(e.shape.center, 1.0f));
  e.object->setWorldTransform(btTransform(ToBt(t.Rotation()), ToBt(origin)));
  RefreshBounds(*e.object);
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::RefreshBounds(btCollisionObject& object) {
  // An object not yet added to the world has no broadphase handle and gets its bounds when it is
  // added.
  if (object.getBroadphaseHandle()) world_.updateSingleAabb(&object);
}

// Works out where a collider sits in its body's frame by multiplying local matrices from its
// object up to, but not including, the body's object. With body scale 2, a child at local x = 1
// and a centre at x = 0.5, the offset is (1 + 0.5) * 2 = 3.
void PhysicsWorldImpl::MoveChild(ColliderEntry& e, bool force) {
  BodyEntry& b = *e.placedIn;
  const SceneObject& bodyObject = b.rigidBody->Object();
  Mat4 chain(1.0f);
  Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  for (const SceneObject* o = &e.collider->Object(); o && o != &bodyObject; o = o->Parent()) {
    chain = o->transform.LocalMatrix() * chain;
    rotation = o->transform.localRotation * rotation;
  }
  const Vec3 bodyScale = bodyObject.transform.LossyScale();
  if (!force && chain == e.lastChain && bodyScale == e.lastBodyScale) return;
  e.lastChain = chain;
  e.lastBodyScale = bodyScale;
  // NOTE: the body's frame carries no scale, so the body's own scale goes into the offset (no skew assumed).
  const Vec3 origin = bodyScale * Vec3(chain * Vec4(e.shape.center, 1.0f));
  e.childTransform = btTransform(ToBt(glm::normalize(rotation)), ToBt(origin));
  // A body that uses its child's shape directly has no place for an offset, so it changes to the
  // compound once there is one.
  if (b.direct && !IsIdentity(e.childTransform)) UseCompound(b);
  if (e.childIndex >= 0) b.compound->updateChildTransform(e.childIndex, e.childTransform, true);
  RefreshBounds(*b.body);
  aabbsDirty_ = true;
}

// Takes the collider out of Bullet but keeps its shape and owner, so a later refresh can place it
// again. On an unplaced collider it changes nothing but the bounds flag.
void PhysicsWorldImpl::Detach(ColliderEntry& e) {
  if (e.placement == Placement::CompoundChild) {
    RemoveChild(*e.placedIn, e);
    e.placement = Placement::None;
    e.placedIn = nullptr;
  } else if (e.placement == Placement::Object) {
    WakeTouching(e);
    world_.removeCollisionObject(e.object.get());
    e.object.reset();
    e.placement = Placement::None;
  }
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::WakeTouching(const ColliderEntry& e) {
  // NOTE: Bullet wakes nothing when a static collider moves or goes; what rests on it would hang in the air.
  if (e.trigger || e.owner || e.pairKeys.empty()) return;
  std::vector<RigidBody*> bodies;
  contacts_.BodiesTouching(e, bodies);
  // The pairs date from the last step, and a body may have left this world since then.
  for (RigidBody* rb : bodies)
    if (rb->link_.world == this) rb->link_.entry->body->activate(true);
}

void PhysicsWorldImpl::RefreshLayer(ColliderEntry& e) {
  const int layer = e.collider->Object().layer;
  if (layer == e.layer) return;
  e.layer = layer;
  Refilter(e);
}

// For a compound child the host is the whole body, so the cached contacts of its sibling colliders
// go as well and are found again in the next step.
void PhysicsWorldImpl::Refilter(ColliderEntry& e) {
  btCollisionObject* host = nullptr;
  if (e.placement == Placement::Object) host = e.object.get();
  if (e.placement == Placement::CompoundChild) host = e.placedIn->body.get();
  if (host && host->getBroadphaseHandle())
    world_.getPairCache()->cleanProxyFromPairs(host->getBroadphaseHandle(), &dispatcher_);
}

void PhysicsWorldImpl::Refilter(Collider& collider) {
  if (collider.link_.world == this) Refilter(*collider.link_.entry);
}

ColliderEntry* PhysicsWorldImpl::Resolve(const btCollisionObject& object, int childIndex) const {
  switch (static_cast<HostKind>(object.getUserIndex())) {
    case HostKind::Collider:
      return static_cast<ColliderEntry*>(object.getUserPointer());
    case HostKind::Body: {
      const auto* b = static_cast<const BodyEntry*>(object.getUserPointer());
      // A directly used shape has no child index to go by; its one collider is the answer.
      if (b->direct) return b->children[0];
      if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
      return nullptr;
    }
    case HostKind::None:
      break;
  }
  return nullptr;
}

Vec3 PhysicsWorldImpl::VelocityOf(const ColliderEntry& e) const {
  if (!e.owner) return Vec3(0.0f);
  // A kinematic body's velocity comes from its move during the step; a dynamic one's is taken before the
  // solver stops it.
  return e.owner->kinematic ? FromBt(e.owner->body->getLinearVelocity()) : e.owner->stepVelocity;
}

// --------------------------------------------------------------------------------------------- bodies

void PhysicsWorldImpl::Register(RigidBody& rb) {
  assert(!rb.link_.world);
  auto b = std::make_unique<BodyEntry>();
  b->rigidBody = &rb;
  b->index = bodies_.size();
  b->compound = std::make_unique<btCompoundShape>();
  b->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, b->compound.get()));
  btRigidBody& body = *b->body;
  body.setUserIndex(static_cast<int>(HostKind::Body));
  body.setUserPointer(b.get());
  // NOTE: no gyroscopic term: it costs every body a 3x3 solve per step, and Bullet applies it past the
  // angular factor, so it would turn a body about a frozen axis.
  body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  const Transform& t = rb.GetTransform();
  // Recorded as already seen, so the first SyncPose doesn't take the starting pose for a move made
  // by the scene.
  b->lastPosition = t.Position();
  b->lastRotation = t.Rotation();
  b->lastBullet = btTransform(ToBt(b->lastRotation), ToBt(b->lastPosition));
  body.setWorldTransform(b->lastBullet);
  body.setInterpolationWorldTransform(b->lastBullet);
  // The link holds the velocities saved by Unregister, so a body that left and comes back goes on
  // moving as before.
  body.setLinearVelocity(ToBt(rb.link_.velocity));
  body.setAngularVelocity(ToBt(rb.link_.angularVelocity));
  b->depth = DepthOf(rb.Object());
  ApplySettings(*b);
  // It joins Bullet's world at its first sync, once its colliders are placed (see BodyEntry::direct).
  rb.link_.world = this;
  rb.link_.entry = b.get();
  writeOrder_.push_back(b.get());
  bodies_.push_back(std::move(b));
  ownersDirty_ = orderDirty_ = aabbsDirty_ = true;
}

void PhysicsWorldImpl::Unregister(RigidBody& rb) {
  BodyEntry& b = *rb.link_.entry;
  rb.link_.velocity = FromBt(b.body->getLinearVelocity());
  rb.link_.angularVelocity = FromBt(b.body->getAngularVelocity());
  if (b.body->isInWorld()) world_.removeRigidBody(b.body.get());
  // The compound goes away with the body, so the children are just marked as unplaced. SetOwner
  // below then has nothing to remove for them, while triggers still have their own objects taken
  // out.
  for (ColliderEntry* c : b.children) {
    c->placement = Placement::None;
    c->placedIn = nullptr;
    c->childIndex = -1;
  }
  b.children.clear();
  // Copied because SetOwner erases from b.owned during the loop.
  const std::vector<ColliderEntry*> owned = b.owned;
  for (ColliderEntry* c : owned) SetOwner(*c, nullptr);
  std::erase(writeOrder_, &b);
  std::unique_ptr<BodyEntry> gone = TakeOut(bodies_, b);
  rb.link_.world = nullptr;
  rb.link_.entry = nullptr;
  // The next sync looks for owners again, as these colliders may now belong to a body further up.
  ownersDirty_ = aabbsDirty_ = true;
}

// The order matters: the pose is set before the body enters the world, and the mass follows
// because EnterWorld picks the shape that the inertia comes from. Returns whether the depth
// changed, so the caller knows to sort the write order.
bool PhysicsWorldImpl::SyncBody(BodyEntry& b, float seconds) {
  const int depth = DepthOf(b.rigidBody->Object());
  const bool depthChanged = depth != b.depth;
  b.depth = depth;
  ApplySettings(b);
  SyncPose(b);
  if (!b.body->isInWorld()) EnterWorld(b);
  if (b.massDirty) ApplyMass(b);
  if (seconds > 0.0f) {
    ApplyDrag(b, seconds);
    // Taken after drag and before the solver, this is the velocity contacts report, not the one
    // left after the impact.
    b.stepVelocity = FromBt(b.body->getLinearVelocity());
  }
  return depthChanged;
}

// Passes on just the fields that changed. Applying mass, gravity or constraints wakes the body, so
// doing it on every sync would keep bodies from ever sleeping.
void PhysicsWorldImpl::ApplySettings(BodyEntry& b) {
  const RigidBody& rb = *b.rigidBody;
  if (rb.isKinematic != b.kinematic || b.mass < 0.0f) SetKinematic(b, rb.isKinematic);
  if (rb.mass != b.mass) {
    b.mass = rb.mass;
    ApplyMass(b);
  }
  if (rb.useGravity != b.gravity) {
    b.gravity = rb.useGravity;
    ApplyGravity(b);
  }
  if (rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    ApplyConstraints(b);
  }
}

void PhysicsWorldImpl::SetKinematic(BodyEntry& b, bool kinematic) {
  btRigidBody& body = *b.body;
  const bool inWorld = body.isInWorld();
  // Bullet sorts a body into its lists and filter groups by its flags at the time it is added, so
  // a change of kind needs it taken out and added again.
  if (inWorld) world_.removeRigidBody(&body);
  b.kinematic = kinematic;
  const int flags = body.getCollisionFlags();
  if (kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because setActivationState has no effect on a body in DISABLE_DEACTIVATION, the
    // state the kinematic branch sets.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  // NOTE: Bullet reads a kinematic body's velocity off the move between its last two placements.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  if (b.mass >= 0.0f) ApplyMass(b);
  if (inWorld) world_.addRigidBody(&body);
}

void PhysicsWorldImpl::ApplyMass(BodyEntry& b) {
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(b.mass, kMinMass);
    btVector3 inertia(mass, mass, mass);
    if (b.direct || b.compound->getNumChildShapes() > 0) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  b.massDirty = false;
  body.updateInertiaTensor();
  // Bullet keeps gravity as a force worked out from the mass, so it is set again whenever the mass
  // changes.
  ApplyGravity(b);
}

void PhysicsWorldImpl::ApplyGravity(BodyEntry& b) {
  btRigidBody& body = *b.body;
  const int flags = body.getFlags();
  if (b.gravity) {
    body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity_));
  } else {
    // Zero gravity alone wouldn't last: without the flag, Bullet sets the world's gravity on a
    // body again when it is added or when the world's gravity changes.
    body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.activate();
}

void PhysicsWorldImpl::ApplyConstraints(BodyEntry& b) {
  const int c = b.constraints;
  const auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  const btVector3 linear(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ));
  const btVector3 angular(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ));
  btRigidBody& body = *b.body;
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // The factors hold back later changes, not motion already there, so the velocity on a frozen
  // axis is removed here. Freezing y makes the factor (1, 0, 1), and (3, -2, 0) becomes (3, 0, 0).
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  body.activate();
}

// NOTE: the compound is changed in place (Bullet's compound algorithms notice); taking the body out of the
// world instead would cost a pass over every cached pair of the world.
void PhysicsWorldImpl::EnterWorld(BodyEntry& b) {
  // A single child that sits exactly at the body's origin can serve as the body's shape itself,
  // which spares the compound's extra layer. Any offset or rotation, or a second child, calls for
  // the compound.
  b.direct = !b.compoundOnly && b.children.size() == 1 && IsIdentity(b.children[0]->childTransform);
  b.body->setCollisionShape(b.direct ? b.children[0]->btShape.get() : b.compound.get());
  b.massDirty = true;
  world_.addRigidBody(b.body.get());
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::UseCompound(BodyEntry& b) {
  if (!b.body->isInWorld()) return;  // EnterWorld decides
  b.compoundOnly = true;
  if (!b.direct) return;
  b.direct = false;
  b.body->setCollisionShape(b.compound.get());
  // The cached pairs hold algorithms chosen for the old shape's type, so they are dropped and
  // chosen again for the compound.
  if (b.body->getBroadphaseHandle())
    world_.getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher_);
  RefreshBounds(*b.body);
  b.massDirty = true;
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::AddChild(BodyEntry& b, ColliderEntry& e) {
  UseCompound(b);
  // A child's place in b.children must equal its index in the compound, since Resolve maps
  // Bullet's child index straight to this list. Both are appended to together.
  e.childIndex = static_cast<int>(b.children.size());
  b.children.push_back(&e);
  b.compound->addChildShape(e.childTransform, e.btShape.get());
  b.massDirty = true;
  b.body->activate(true);
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::RemoveChild(BodyEntry& b, ColliderEntry& e) {
  // Done first because the body may be using this very child's shape, which the caller may be
  // about to destroy.
  UseCompound(b);
  // Bullet moves the last child into the gap; the list follows.
  const int i = e.childIndex;
  b.compound->removeChildShapeByIndex(i);
  // Removing by index leaves the compound's bounds as they were, so they are computed again.
  b.compound->recalculateLocalAabb();
  b.children[i] = b.children.back();
  b.children[i]->childIndex = i;
  b.children.pop_back();
  // Must follow the lines above: when `e` is itself the last child, they have just written `i`
  // into it.
  e.childIndex = -1;
  b.massDirty = true;
  b.body->activate(true);
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::SyncPose(BodyEntry& b) {
  const Transform& t = b.rigidBody->GetTransform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  // Exact comparison with the pose last seen or written back, so a difference means that something
  // other than WriteBack moved the object. The body's velocity is left as it is.
  if (position == b.lastPosition && rotation == b.lastRotation) return;
  b.lastPosition = position;
  b.lastRotation = rotation;
  b.lastBullet = btTransform(ToBt(rotation), ToBt(position));
  btRigidBody& body = *b.body;
  body.setWorldTransform(b.lastBullet);
  // A kinematic body keeps its previous placement, so the step moves it (and what it pushes) there.
  if (!b.kinematic) body.setInterpolationWorldTransform(b.lastBullet);
  body.activate(true);
  aabbsDirty_ = true;
}

void PhysicsWorldImpl::ApplyDrag(BodyEntry& b, float seconds) {
  const RigidBody& rb = *b.rigidBody;
  btRigidBody& body = *b.body;
  if (b.kinematic || !body.isActive()) return;
  // Dividing can't turn the motion around, however strong the drag. At speed 10 and a step of
  // 0.02, drag 0.5 gives 10 / 1.01, about 9.9, and drag 100 gives 10 / 3, about 3.3.
  if (rb.drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * seconds));
  if (rb.angularDrag > 0.0f) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag * seconds));
}

// Copies Bullet's poses to the scene, parents before children: moving a parent carries its
// children along, so a child body's own world pose has to be set afterwards.
void PhysicsWorldImpl::WriteBack() {
  if (orderDirty_) SortWriteOrder();
  for (BodyEntry* b : writeOrder_) {
    // The scene places kinematic bodies, so there is nothing to bring back.
    if (b->kinematic) continue;
    const btTransform& t = b->body->getWorldTransform();
    if (SamePlacement(t, b->lastBullet)) continue;
    Transform& tr = b->rigidBody->GetTransform();
    tr.SetPosition(FromBt(t.getOrigin()));
    tr.SetRotation(FromBt(t.getRotation()));
    // Read back and not taken from Bullet, because going through parent transforms can round the
    // values, and SyncPose would see that as a move by the scene.
    b->lastPosition = tr.Position();
    b->lastRotation = tr.Rotation();
    b->lastBullet = t;
  }
}

void PhysicsWorldImpl::SortWriteOrder() {
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyEntry* x, const BodyEntry* y) { return x->depth < y->depth; });
  orderDirty_ = false;
}

}  // namespace sg::physics_detail

namespace sg::physics_detail {
namespace {

constexpr float kFarthestRay = 1e6f;  // an endless ray is cast this far

bool Accepts(const ColliderEntry& e, uint32_t layerMask, bool triggers) {
  // Each layer is one bit of the mask: layer 3 passes a mask of 8, because 8 >> 3 is 1.
  return ((layerMask >> (e.layer & 31)) & 1u) && (triggers || !e.trigger);
}

// The closest hit on an accepted collider; a compound's children are told apart by Bullet's child index.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const PhysicsWorldImpl& world, uint32_t mask, bool triggers)
      : world_(world), mask_(mask), triggers_(triggers) {
    // NOTE: the default sub-simplex cast misses curved surfaces by millimetres; GJK lands on them.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderEntry* e = PairFilter::EntryOf(*o);
    // A body passes whatever the mask says, since its colliders may be on different layers;
    // addSingleResult decides for each one.
    return !e ? o->getUserIndex() == static_cast<int>(HostKind::Body) : Accepts(*e, mask_, triggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet gives the child's index in m_triangleIndex; -1 stands for a shape
    // without parts.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = world_.Resolve(*r.m_collisionObject, child);
    // Returning the old fraction for a refused collider leaves the ray's reach unchanged, so an
    // accepted one behind it can still be found.
    if (!e || !Accepts(*e, mask_, triggers_) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    entry = e;
    return r.m_hitFraction;
  }

  ColliderEntry* entry = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  const PhysicsWorldImpl& world_;
  uint32_t mask_;
  bool triggers_;
};

// Every accepted collider whose shape overlaps the probe, once each, in the order Bullet finds them.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const PhysicsWorldImpl& world, const btCollisionObject& probe, uint32_t mask,
                  std::vector<Collider*>& out)
      : world_(world), probe_(probe), mask_(mask), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderEntry* e = PairFilter::EntryOf(*o);
    return !e ? o->getUserIndex() == static_cast<int>(HostKind::Body) : Accepts(*e, mask_, true);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are near but still apart; those are no overlap.
    if (cp.getDistance() > 0.0f) return 0.0f;
    // The probe can come as either side of the contact, so the other object and its child index
    // are chosen to match.
    const bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
    ColliderEntry* e = world_.Resolve(other, probeFirst ? index1 : index0);
    // Several contact points can name the same collider, so one already in the list isn't added
    // again.
    if (e && Accepts(*e, mask_, true) && std::find(out_.begin(), out_.end(), e->collider) == out_.end())
      out_.push_back(e->collider);
    return 0.0f;
  }

 private:
  const PhysicsWorldImpl& world_;
  const btCollisionObject& probe_;
  uint32_t mask_;
  std::vector<Collider*>& out_;
};

}  // namespace

bool PhysicsWorldImpl::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                               bool hitTriggers) {
  const float length = glm::length(direction);
  // The negated tests also turn away NaN; a zero direction would otherwise be divided by its own
  // length.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  SyncForQuery();
  // An infinite reach times a zero component of the direction would be NaN, so a finite length
  // takes its place.
  const float reach = std::isfinite(maxDistance) ? maxDistance : kFarthestRay;
  const Vec3 unit = direction / length;
  RayCallback callback(*this, layerMask, hitTriggers);
  world_.rayTest(ToBt(origin), ToBt(origin + unit * reach), callback);
  if (!callback.entry) return false;
  Collider& c = *callback.entry->collider;
  hit.collider = &c;
  hit.rigidBody = callback.entry->owner ? callback.entry->owner->rigidBody : nullptr;
  hit.object = &c.Object();
  // Bullet's fraction is a share of the ray's length: 0.25 of a reach of 40 is 10. The direction
  // was made unit length, so its size doesn't affect the distance.
  hit.distance = callback.m_closestHitFraction * reach;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::normalize(FromBt(callback.normal));
  return true;
}

void PhysicsWorldImpl::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
  // A radius of zero is let through; negative and NaN radii leave `out` as it is.
  if (!(radius >= 0.0f)) return;
  SyncForQuery();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback callback(*this, probe, layerMask, out);
  // The probe is tested without being added to the world, so it leaves no cached pairs and causes
  // no contact moments.
  world_.contactTest(&probe, callback);
}

}  // namespace sg::physics_detail
