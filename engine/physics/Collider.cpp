/*
 * Ties a collider's stay in a physics world to its life through link_: enabling registers it,
 * while disabling, a scene change or destruction unregisters it if link_.world is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsShared.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace sg {

Collider::~Collider() {
  if (link_.world) link_.world->Unregister(*this);
  if (!link_.shared) return;
  // The last moment anything may name this collider: deliver what is still queued while it exists.
  if (link_.queuedMoments > 0) link_.shared->DeliverAllPending();
  if (link_.shared->HasIgnoredPairs()) link_.shared->Forget(*this);
}

// Bodies that are in no world are skipped, so one of them on the way up does not hide a body
// further above.
RigidBody* Collider::AttachedRigidBody() const {
  if (!link_.world) return nullptr;
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->World()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(Object().GetScene())) world->Internal().Register(*this);
}

void Collider::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

// A collider that was in no world is not pulled into one by the move.
void Collider::OnSceneChanged(Scene& /*from*/) {
  if (!link_.world) return;
  link_.world->Unregister(*this);
  if (PhysicsWorld* world = PhysicsWorld::Of(Object().GetScene())) world->Internal().Register(*this);
}

}  // namespace sg
