// Engine-wide physics: installing the Bullet backend, the world gravity, collision layers, ignored collider
// pairs, and queries over the active and persistent scenes' worlds (what the pointer picker casts into).
//
//   InstallPhysics(engine);            // before loading scenes; existing scenes get a world too
//   SetGravity(engine, {0, -10, 0});
//   RaycastHit hit;
//   if (Raycast(engine, origin, dir, 100.0f, hit)) ...
//
// The settings here (gravity, layer pairs, ignored collider pairs) belong to the engine: they survive scene
// loads and hold in every world, run-time scenes' included. All but InstallPhysics need it installed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace sg {

class Engine;
class Collider;

// A second call does nothing.
void InstallPhysics(Engine& engine);

// Sets the gravity of every world, and of worlds made later (default (0, -9.81, 0)), m/s^2.
void SetGravity(Engine& engine, Vec3 gravity);
Vec3 Gravity(Engine& engine);

// Whether colliders on layers a and b (0..31) touch at all; every pair does by default.
void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);
bool LayersCollide(Engine& engine, int layerA, int layerB);
// Makes two colliders pass through each other (no contact, no moment) until asked otherwise; a touching
// pair ends with exit moments. Held for as long as both colliders exist.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

// Queries over the active scene's world and the persistent scene's (PhysicsWorld.h says what they find).
bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             uint32_t layerMask = kAllLayers, bool hitTriggers = true);
std::vector<Collider*> OverlapSphere(Engine& engine, Vec3 centre, float radius, uint32_t layerMask = kAllLayers);

}  // namespace sg
