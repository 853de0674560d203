/*
 * Turns local placement into world placement and back by recursing through the parents. Getters
 * combine the parent's world value with the local one; world setters undo the parent's part and
 * store local values. Without an owner or a parent, local and world are the same.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"

namespace sg {

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_ ? owner_->Parent() : nullptr;
  return parent ? &parent->transform : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = ParentTransform();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  const Transform* p = ParentTransform();
  return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = ParentTransform();
  // World is parent times local, so the parent's inverse on the left leaves the local part;
  // normalising stops rounding from building up over repeated turns.
  localRotation = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
}

Vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(Vec3 worldDegrees) { SetRotation(EulerToQuat(worldDegrees)); }
Vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { localRotation = EulerToQuat(degrees); }

Vec3 Transform::LossyScale() const {
  const Transform* p = ParentTransform();
  return p ? p->LossyScale() * localScale : localScale;
}

Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }

Mat4 Transform::LocalMatrix() const {
  // A point is scaled first, then turned, then moved: (1, 0, 0) with scale 2, no turn and position
  // (5, 0, 0) lands on (7, 0, 0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::WorldMatrix() const {
  const Transform* p = ParentTransform();
  return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Needs a nonzero scale on every axis up the chain, since a matrix flattened by a zero scale has
  // no inverse; SetPosition under a parent relies on this too.
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  const Vec3 dir = worldTarget - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself: keep the rotation
  SetRotation(LookRotation(dir, up));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // On the right, q turns about the object's own axes; on the left, as in the other branch,
    // about the world's.
    localRotation = glm::normalize(localRotation * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation = glm::normalize(localRotation * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // For example, 90 degrees about +y through the origin takes an object at (1, 0, 0) to (0, 0,
  // -1).
  SetPosition(worldPoint + q * (Position() - worldPoint));
  SetRotation(q * Rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
  // Steps are world units in both spaces: under an unturned parent of scale 2, a delta of 1
  // changes localPosition by 0.5.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

}  // namespace sg
