// The physics world of one scene (Scene::Physics()), on Bullet: gravity, steps, contact moments, queries.
// InstallPhysics (Physics.h) gives the engine a factory that makes one for every scene; game code reaches a
// world through PhysicsWorld::Of(scene).
//
// Stepping: the frame steps the active scene's world once per fixed step while Engine::autoPhysics is on.
// Any world, run-time scenes' included, can also be stepped by Step(seconds) at any time, any number of
// times; nothing else moves it.
//
// Contact moments: after every step the world compares the collider pairs touching now with those of its
// previous step and queues enter / stay / exit; the frame delivers every world's queue right after its own
// physics step (Engine step 3), in queue order. So:
//   - contacts of explicit steps taken in OnPhysicsStep (a launch mission stepping the main world) arrive
//     in that same physics step, as automatic ones do;
//   - contacts of steps taken elsewhere (a trajectory preview stepped many times inside one frame) wait
//     for the next physics step: one moment per step taken, for the objects still alive then;
//   - a collider leaving (disabled, its object deactivated, moved to another scene) queues exits for its
//     pairs at once; a collider being deleted first has every world's queue delivered, so its exits reach
//     the other objects as it goes (at the end of the frame for a destroy).
// A solid pair at rest, where each side is a static collider or a body Bullet has put to sleep, goes on
// touching without stay moments until something wakes it (no enter or exit either): a heap of settled
// bodies costs no moments. Trigger pairs always have their stay moments.
// A pair is touching when their shapes overlap exactly (solid pairs: within 1 cm, as contacts go); only
// pairs with a rigid body on at least one side, on layers that collide and not ignored, are considered.
// Contacts are found on the placements of the step's start, so a body that moves into a trigger during
// step N is reported after step N + 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ScenePhysics.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Collider;
class RigidBody;
class Scene;
class SceneObject;

namespace physics_detail {
class PhysicsWorldImpl;
class PhysicsShared;
}  // namespace physics_detail

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the collider's body; null when static
  SceneObject* object = nullptr;   // the collider's object
  Vec3 point{0.0f};                // world
  Vec3 normal{0.0f};               // unit, the surface's outward normal at the point
  float distance = 0.0f;           // from the origin along the ray
};

class PhysicsWorld : public ScenePhysics {
 public:
  PhysicsWorld(Scene& scene, std::shared_ptr<physics_detail::PhysicsShared> shared);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world; null when physics is not installed.
  static PhysicsWorld* Of(const Scene& scene);

  void Step(float seconds) override;  // seconds <= 0: nothing
  void DispatchEvents() override;

  Vec3 Gravity() const;  // m/s^2
  void SetGravity(Vec3 gravity);

  // The first collider along the ray within maxDistance (triggers included unless hitTriggers is false),
  // on a layer in layerMask. A collider that holds the origin is not hit. Direction need not be unit.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask = kAllLayers,
               bool hitTriggers = true);
  // Every collider (triggers included) on a layer in layerMask whose shape overlaps the sphere, each once.
  std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers);

  Scene& GetScene() const;
  // engine/physics only.
  physics_detail::PhysicsWorldImpl& Internal() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::PhysicsWorldImpl> impl_;
};

}  // namespace sg
