/*
 * Passes a rigid body's calls on to its Bullet body while it is registered with a world, and keeps
 * velocities in link_ while it is not. Enabling registers the body with its scene's world;
 * disabling, destruction and a change of scene unregister it. Setters and forces go through Ready
 * first, so they act on a body already in line with the scene, then wake it.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace sg {

using physics_detail::FromBt;
using physics_detail::ToBt;

RigidBody::~RigidBody() {
  if (link_.world) link_.world->Unregister(*this);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(Object().GetScene())) world->Internal().Register(*this);
}

void RigidBody::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
  // Must follow Unregister, which leaves the last velocities in the link; cleared here, the body
  // starts from rest when enabled again.
  link_.velocity = link_.angularVelocity = Vec3(0.0f);
}

void RigidBody::OnSceneChanged(Scene& /*from*/) {
  if (!link_.world) return;
  // Unregistering keeps the velocities in the link for the new world.
  link_.world->Unregister(*this);
  if (PhysicsWorld* world = PhysicsWorld::Of(Object().GetScene())) world->Internal().Register(*this);
}

PhysicsWorld* RigidBody::World() const { return link_.world ? PhysicsWorld::Of(link_.world->GetScene()) : nullptr; }

Vec3 RigidBody::Velocity() const {
  return link_.entry ? FromBt(link_.entry->body->getLinearVelocity()) : link_.velocity;
}

void RigidBody::SetVelocity(Vec3 velocity) {
  if (!link_.entry) {
    link_.velocity = velocity;
    return;
  }
  btRigidBody& body = link_.world->Ready(*link_.entry);
  // The factor scales each axis, so a factor of (1, 0, 1) turns (3, 2, 1) into (3, 0, 1). Ready
  // has to run before it is read.
  body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
  // Bullet doesn't move a sleeping body, so the new velocity would have no effect without this.
  body.activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
  return link_.entry ? FromBt(link_.entry->body->getAngularVelocity()) : link_.angularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
  if (!link_.entry) {
    link_.angularVelocity = velocity;
    return;
  }
  btRigidBody& body = link_.world->Ready(*link_.entry);
  body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
  body.activate(true);
}

void RigidBody::ApplyForce(Vec3 force, ForceMode mode) {
  // Unlike a velocity, a force on an unregistered body is dropped, not kept for later.
  if (!link_.entry) return;
  btRigidBody& body = link_.world->Ready(*link_.entry);
  if (mode == ForceMode::Impulse) {
    // An impulse changes the velocity at once; a force adds up until the next step.
    body.applyCentralImpulse(ToBt(force));
  } else {
    body.applyCentralForce(ToBt(force));
  }
  body.activate(true);
}

void RigidBody::ApplyTorque(Vec3 torque, ForceMode mode) {
  if (!link_.entry) return;
  btRigidBody& body = link_.world->Ready(*link_.entry);
  if (mode == ForceMode::Impulse) {
    body.applyTorqueImpulse(ToBt(torque));
  } else {
    body.applyTorque(ToBt(torque));
  }
  body.activate(true);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) { ApplyForce(force, mode); }
void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) { ApplyForce(GetTransform().Rotation() * force, mode); }
void RigidBody::AddTorque(Vec3 torque, ForceMode mode) { ApplyTorque(torque, mode); }
void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  ApplyTorque(GetTransform().Rotation() * torque, mode);
}

void RigidBody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!link_.entry) return;
  const Vec3 at = GetTransform().Position();
  const float distance = glm::length(at - centre);
  if (radius > 0.0f && distance >= radius) return;
  // Linear falloff: force 10 and radius 4 at distance 1 give 7.5. A radius of zero or less means
  // full force at any distance.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre tilts the push upwards but leaves the falloff as it was.
  const Vec3 away = at - (centre - kWorldUp * upwardsModifier);
  const float length = glm::length(away);
  const Vec3 direction = length > 1e-6f ? away / length : kWorldUp;
  ApplyForce(direction * (force * falloff), mode);
}

SG_REGISTER_COMPONENT(RigidBody, t) {
  t.Field("mass", &RigidBody::mass);
  t.Field("useGravity", &RigidBody::useGravity);
  t.Field("isKinematic", &RigidBody::isKinematic);
  t.Field("constraints", &RigidBody::constraints);
  t.Field("drag", &RigidBody::drag);
  t.Field("angularDrag", &RigidBody::angularDrag);
}

}  // namespace sg
