/*
 * Keeps two lists of touching pairs, previous_ and current_, and turns the difference between them
 * into queued moments. Gather fills current_ with one Pair per collider pair, and Compare matches
 * it by key against previous_ and swaps the two, so between steps previous_ holds the last step's
 * result. Remove and BodiesTouching read that result through the pairKeys stored on each entry.
 * Queue copies a pair and raises queuedMoments on its colliders; Deliver, or the destructor for
 * what is never delivered, lowers it again.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldEntries.h"

namespace sg::physics_detail {
namespace {

// Solid pairs count as touching from this gap on, as contacts usually do; it keeps a resting body from
// flickering between enter and exit. Trigger pairs need a real overlap.
constexpr float kContactOffset = 0.01f;

// Nothing moves on this side of a contact: a static collider, or a body Bullet has put to sleep.
bool AtRest(const btCollisionObject& o) { return o.isStaticObject() || o.getActivationState() == ISLAND_SLEEPING; }

// The smaller slot goes into the high half, so both orders of a pair give one key: slots 7 and 3
// make (3 << 32) | 7 either way.
uint64_t PairKey(const Collider& a, const Collider& b) {
  const uint64_t x = a.Id().index, y = b.Id().index;
  return x < y ? (x << 32) | y : (y << 32) | x;
}

}  // namespace

// Colliders can outlive the tracker, so the counts raised for undelivered moments are taken back
// here.
ContactTracker::~ContactTracker() {
  for (const Queued& q : queue_) {
    if (Collider* a = q.pair.a.Get()) --a->link_.queuedMoments;
    if (Collider* b = q.pair.b.Get()) --b->link_.queuedMoments;
  }
}

void ContactTracker::Gather(btDispatcher& dispatcher, const std::vector<ColliderEntry*>& entries) {
  // Touching appends this step's keys, so last step's must go first or the lists would grow with
  // every step.
  for (ColliderEntry* e : entries) e->pairKeys.clear();
  current_.clear();
  currentIndex_.Clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const bool resting = AtRest(*m->getBody0()) && AtRest(*m->getBody1());
    for (int j = 0, points = m->getNumContacts(); j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderEntry* e0 = world_.Resolve(*m->getBody0(), pt.m_index0);
      ColliderEntry* e1 = world_.Resolve(*m->getBody1(), pt.m_index1);
      // Resolve gives null for an object or child index it can't map to a collider; such points
      // are skipped.
      if (!e0 || !e1 || e0 == e1) continue;
      const bool trigger = e0->trigger || e1->trigger;
      // A gap of 0.005 therefore counts as touching for a solid pair but not for a trigger pair.
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      Pair& pair = Touching(*e0, *e1, trigger);
      if (!trigger) AddPoint(pair, pt, pair.a == e0->collider);
      pair.resting = resting && !trigger;
    }
  }
  Compare();
}

// Finds the pair's record for this step or makes it; several points and manifolds can lead to the
// same pair. The reference points into current_, so it holds only until the next new pair is
// added.
ContactTracker::Pair& ContactTracker::Touching(ColliderEntry& e0, ColliderEntry& e1, bool trigger) {
  const uint64_t key = PairKey(*e0.collider, *e1.collider);
  const auto next = static_cast<uint32_t>(current_.size());
  const uint32_t at = currentIndex_.Insert(key, next);
  // Insert returns the offered position only for a new key. With 3 pairs stored, getting 3 back
  // means new, and getting 1 back means the pair is already at current_[1].
  if (at != next) return current_[at];
  const bool zeroFirst = e0.collider->Id().index < e1.collider->Id().index;
  ColliderEntry& a = zeroFirst ? e0 : e1;
  ColliderEntry& b = zeroFirst ? e1 : e0;
  Pair& p = current_.emplace_back();
  p.key = key;
  p.a = a.collider;
  p.b = b.collider;
  p.bodyA = a.owner ? a.owner->rigidBody : nullptr;
  p.bodyB = b.owner ? b.owner->rigidBody : nullptr;
  p.trigger = trigger;
  p.relativeVelocity = world_.VelocityOf(a) - world_.VelocityOf(b);
  a.pairKeys.push_back(key);
  b.pairKeys.push_back(key);
  return p;
}

void ContactTracker::AddPoint(Pair& pair, const btManifoldPoint& pt, bool body0IsA) {
  // The first four points are kept and later ones dropped, as the array has no more room.
  if (pair.pointCount >= pair.points.size()) return;
  ContactPoint& c = pair.points[pair.pointCount++];
  c.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
  // Bullet's normal lies on body 1, pointing toward body 0.
  c.normal = FromBt(body0IsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
  c.separation = pt.getDistance();
}

// The removed flag does double duty here: it also marks a previous pair as matched, so that the
// second loop queues exits just for pairs not found again.
void ContactTracker::Compare() {
  for (const Pair& now : current_) {
    const uint32_t at = previousIndex_.Find(now.key);
    // A pair flagged by Remove has already had its exit queued, so touching again starts with a
    // new enter.
    if (at == PairIndex::kNone || previous_[at].removed) {
      Queue(ContactPhase::Enter, now);
      continue;
    }
    Pair& before = previous_[at];
    before.removed = true;
    if (before.trigger == now.trigger) {
      if (!now.resting) Queue(ContactPhase::Stay, now);
    } else {
      // The pair changed between solid and trigger. It ends under its old kind and begins under
      // the new one, so receivers get matching enter and exit calls.
      Queue(ContactPhase::Exit, before);
      Queue(ContactPhase::Enter, now);
    }
  }
  for (const Pair& before : previous_)
    if (!before.removed) Queue(ContactPhase::Exit, before);
  // Swapping keeps the storage of both lists for reuse; the old pairs and their flags are cleared
  // by the next Gather.
  std::swap(previous_, current_);
  std::swap(previousIndex_, currentIndex_);
}

void ContactTracker::Remove(ColliderEntry& entry) {
  for (uint64_t key : entry.pairKeys) {
    const uint32_t at = previousIndex_.Find(key);
    if (at == PairIndex::kNone || previous_[at].removed) continue;
    // The flag stops Compare from queuing a second exit. The other collider still lists this key,
    // and its lookups skip the pair by the same flag.
    previous_[at].removed = true;
    Queue(ContactPhase::Exit, previous_[at]);
  }
  entry.pairKeys.clear();
}

// A body that touches the entry with several colliders is added once for each of them.
void ContactTracker::BodiesTouching(const ColliderEntry& entry, std::vector<RigidBody*>& out) const {
  for (uint64_t key : entry.pairKeys) {
    const uint32_t at = previousIndex_.Find(key);
    if (at == PairIndex::kNone || previous_[at].removed) continue;
    const Pair& p = previous_[at];
    const Handle<RigidBody>& other = p.a == entry.collider ? p.bodyB : p.bodyA;
    if (RigidBody* rb = other.Get()) out.push_back(rb);
  }
}

void ContactTracker::Queue(ContactPhase phase, const Pair& pair) {
  // The pair is copied because previous_ and current_ are swapped and cleared while moments may
  // still be waiting.
  Queued& q = queue_.emplace_back(Queued{phase, pair});
  q.pair.removed = false;
  if (phase == ContactPhase::Exit) q.pair.pointCount = 0;
  if (Collider* a = pair.a.Get()) ++a->link_.queuedMoments;
  if (Collider* b = pair.b.Get()) ++b->link_.queuedMoments;
}

void ContactTracker::Dispatch(Engine& engine) {
  // A nested call returns at once; the outer loop reads the queue's size on each turn and so
  // reaches moments added meanwhile.
  if (dispatching_) return;
  dispatching_ = true;
  // NOTE: index walk over copies; a moment may queue more (a collider it disables leaves at once).
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, since a moment that queues another can make the vector move its elements.
    const Queued moment = queue_[i];
    Deliver(engine, moment);
  }
  queue_.clear();
  dispatching_ = false;
}

void ContactTracker::Deliver(Engine& engine, const Queued& q) {
  Collider* a = q.pair.a.Get();
  Collider* b = q.pair.b.Get();
  if (a) --a->link_.queuedMoments;
  if (b) --b->link_.queuedMoments;
  // The counts are lowered before this test, so a surviving collider doesn't keep counting a
  // moment that is dropped.
  if (!a || !b) return;
  if (!q.pair.trigger) {
    DeliverCollision(engine, q.phase, q.pair, true, *a, *b);
    DeliverCollision(engine, q.phase, q.pair, false, *b, *a);
    return;
  }
  const auto send = [&](Collider& self, const Handle<RigidBody>& body, Collider& other) {
    engine.SendTrigger(self.Object(), q.phase, other);
    // A body on the collider's own object is skipped, or that object would hear the same moment
    // twice.
    if (RigidBody* rb = body.Get(); rb && &rb->Object() != &self.Object())
      engine.SendTrigger(rb->Object(), q.phase, other);
  };
  send(*a, q.pair.bodyA, *b);
  send(*b, q.pair.bodyB, *a);
}

// Pair data is stored as side a sees it, so for side b the velocity and the normals change sign.
// The collider's object hears first, then its body's object if that is a different one.
void ContactTracker::DeliverCollision(Engine& engine, ContactPhase phase, const Pair& pair, bool sideA, Collider& self,
                                      Collider& other) {
  Collision& c = scratch_;
  c.collider = &other;
  c.object = &other.Object();
  c.rigidBody = (sideA ? pair.bodyB : pair.bodyA).Get();
  c.thisCollider = &self;
  c.relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity;
  c.contacts.assign(pair.points.begin(), pair.points.begin() + pair.pointCount);
  if (!sideA)
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  engine.SendCollision(self.Object(), phase, c);
  RigidBody* own = (sideA ? pair.bodyA : pair.bodyB).Get();
  if (own && &own->Object() != &self.Object()) engine.SendCollision(own->Object(), phase, c);
}

}  // namespace sg::physics_detail
