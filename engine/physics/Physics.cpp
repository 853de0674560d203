/*
 * Engine-wide calls that find the right scene worlds and pass the work on to them. Settings go
 * through the active scene's world to the one PhysicsShared that the worlds hold in common, while
 * queries visit the active and then the persistent scene's world and merge the results.
 * InstallPhysics has to come first, since the settings functions assert that a world exists.
 */
#include "engine/physics/Physics.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShared.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace sg {
namespace {

physics_detail::PhysicsShared& SharedOf(Engine& engine) {
  PhysicsWorld* world = PhysicsWorld::Of(engine.ActiveScene());
  assert(world && "physics is not installed (InstallPhysics)");
  return *world->Internal().Shared();
}

// The active scene's world, then the persistent scene's.
std::vector<PhysicsWorld*> QueryWorlds(Engine& engine) {
  std::vector<PhysicsWorld*> out;
  if (PhysicsWorld* w = PhysicsWorld::Of(engine.ActiveScene())) out.push_back(w);
  if (PhysicsWorld* w = PhysicsWorld::Of(engine.PersistentScene())) out.push_back(w);
  return out;
}

}  // namespace

void InstallPhysics(Engine& engine) {
  // Installing twice keeps the first: its worlds and engine-wide settings already exist.
  if (PhysicsWorld::Of(engine.ActiveScene())) return;
  // The factory captures this pointer by value, so each world it makes gets the same settings
  // object, and the settings live at least as long as the factory.
  auto shared = std::make_shared<physics_detail::PhysicsShared>();
  engine.SetPhysicsFactory([shared](Scene& scene) { return std::make_unique<PhysicsWorld>(scene, shared); });
}

void SetGravity(Engine& engine, Vec3 gravity) { SharedOf(engine).SetGravity(gravity); }
Vec3 Gravity(Engine& engine) { return SharedOf(engine).Gravity(); }

void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore) {
  SharedOf(engine).SetLayersCollide(layerA, layerB, !ignore);
}

bool LayersCollide(Engine& engine, int layerA, int layerB) { return SharedOf(engine).LayersCollide(layerA, layerB); }

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld* world = PhysicsWorld::Of(a.Object().GetScene());
  assert(world && "physics is not installed (InstallPhysics)");
  world->Internal().Shared()->SetIgnored(a, b, ignore);
  // The two colliders may be in different scenes, so each one's cached pairs are dropped in its
  // own world.
  for (Collider* c : {&a, &b})
    if (PhysicsWorld* w = PhysicsWorld::Of(c->Object().GetScene())) w->Internal().Refilter(*c);
}

// Each world reports its nearest hit and the shorter distance wins: 7 in the active scene and 4 in
// the persistent one gives 4. On a tie the active scene's hit stays. With no hit at all, `hit` is
// left as it was.
bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
             bool hitTriggers) {
  bool found = false;
  for (PhysicsWorld* w : QueryWorlds(engine)) {
    RaycastHit h;
    if (w->Raycast(origin, direction, maxDistance, h, layerMask, hitTriggers) &&
        (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<Collider*> OverlapSphere(Engine& engine, Vec3 centre, float radius, uint32_t layerMask) {
  std::vector<Collider*> out;
  for (PhysicsWorld* w : QueryWorlds(engine)) {
    std::vector<Collider*> part = w->OverlapSphere(centre, radius, layerMask);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace sg
