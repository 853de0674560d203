// A rigid body: its object, and the colliders at and below it (down to the next body), move under physics.
// A dynamic body is integrated by its world, which writes the object's world position and rotation back
// after every step; a kinematic body follows its transform and pushes dynamic bodies out of its way.
// Setting the transform of any body teleports it (a dynamic body keeps its velocity). The body turns about
// its object's origin.
//
// Fields are applied before the next step, and at once by every call below. Units: kg, m, s, radians.
// Forces (ForceMode::Force) act over the next step of the body's world; impulses change the velocity now.
// A body outside any world (disabled, inactive object, no physics installed) ignores forces and keeps a
// velocity set on it for when it joins one. A disabled RigidBody is as if absent.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class PhysicsWorld;
class Scene;

// Bits of RigidBody::constraints, as scene files write them. Position is frozen along world axes,
// rotation about world axes; a teleport still moves a frozen body.
enum RigidBodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode {
  Force,    // newtons (torque: N m), spread over the next step
  Impulse,  // N s (torque: N m s), at once
};

namespace physics_detail {
class PhysicsWorldImpl;
struct BodyEntry;

// A body's place in a world. Copies start outside any world and at rest.
struct BodyLink {
  PhysicsWorldImpl* world = nullptr;
  BodyEntry* entry = nullptr;
  Vec3 velocity{0.0f};  // kept while outside a world
  Vec3 angularVelocity{0.0f};
  BodyLink() = default;
  BodyLink(const BodyLink&) {}
  BodyLink& operator=(const BodyLink&) { return *this; }
};
}  // namespace physics_detail

class RigidBody : public Component {
 public:
  float mass = 1.0f;  // kg; values below 1e-7 count as 1e-7
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kFreezeNone;  // RigidBodyConstraints bits
  float drag = 0.0f;              // each step: velocity *= 1 / (1 + drag x step)
  float angularDrag = 0.05f;      // the same for the angular velocity

  ~RigidBody() override;

  Vec3 Velocity() const;            // m/s, world axes
  void SetVelocity(Vec3 velocity);  // frozen axes stay still
  Vec3 AngularVelocity() const;     // radians/s about world axes
  void SetAngularVelocity(Vec3 velocity);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);          // world axes, at the origin
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);  // own axes
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);        // world axes
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre` lowered by `upwardsModifier` along world up (which lifts what it pushes),
  // with `force` x (1 - d / radius), d the distance from `centre` itself to the body's origin: nothing at
  // or beyond the radius; a radius of 0 or less gives the full force at any distance. A body exactly at
  // the lowered centre is pushed straight up.
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // The world this body is in; null outside any.
  PhysicsWorld* World() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnSceneChanged(Scene& from) override;

 private:
  friend class physics_detail::PhysicsWorldImpl;
  void ApplyForce(Vec3 worldForce, ForceMode mode);
  void ApplyTorque(Vec3 worldTorque, ForceMode mode);

  physics_detail::BodyLink link_;
};

}  // namespace sg
