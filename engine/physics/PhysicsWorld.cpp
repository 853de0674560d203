/*
 * Forwards a scene's steps, event delivery and queries to the PhysicsWorldImpl it owns. On
 * construction it also registers the components already active in the scene. Of leads from a scene
 * back to its world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsShared.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace sg {

PhysicsWorld::PhysicsWorld(Scene& scene, std::shared_ptr<physics_detail::PhysicsShared> shared)
    : impl_(std::make_unique<physics_detail::PhysicsWorldImpl>(scene, std::move(shared))) {
  // A world installed into a scene that already runs takes in what is live there.
  scene.ForEachObject([this](SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
      Component& c = o.ComponentAt(i);
      if (!c.IsActiveAndEnabled()) continue;
      // The order of registering does not matter: bodies and colliders are matched at the next
      // sync.
      if (auto* rb = dynamic_cast<RigidBody*>(&c)) impl_->Register(*rb);
      if (auto* collider = dynamic_cast<Collider*>(&c)) impl_->Register(*collider);
    }
  });
}

// Defined here because the unique_ptr needs the complete PhysicsWorldImpl to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

// The cast also gives null for a scene without physics, or with a ScenePhysics of another class.
PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.Physics()); }

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }
void PhysicsWorld::DispatchEvents() { impl_->Dispatch(); }
Vec3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }
void PhysicsWorld::SetGravity(Vec3 gravity) { impl_->SetGravity(gravity); }
Scene& PhysicsWorld::GetScene() const { return impl_->GetScene(); }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           bool hitTriggers) {
  return impl_->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask) {
  std::vector<Collider*> out;
  impl_->OverlapSphere(centre, radius, layerMask, out);
  return out;
}

}  // namespace sg
