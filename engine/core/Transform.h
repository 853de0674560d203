// Placement of a SceneObject: local position, rotation and scale relative to the parent; world values are
// derived on request by walking up the parents (nothing is cached, so nothing goes stale).
//
// Euler angles are degrees applied z first, then x, then y (R = Ry * Rx * Rz); every Euler getter returns
// each angle in [0, 360). An object's own forward is +z, up +y, right +x.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 worldDegrees);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  // World scale as the product of the scales up the chain (exact only without skewing rotations).
  Vec3 LossyScale() const;

  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;  // rotation only
  Vec3 InverseTransformDirection(Vec3 world) const;

  // Turns the forward axis toward a world point, keeping the up axis as close to `up` as possible.
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
  // Applies Euler degrees (z, x, y order) about own or world axes.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  // Turns about a world axis through a world point, moving and rotating the object.
  void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
  // Moves by a delta given in own axes (scaled by nothing) or in world axes.
  void Translate(Vec3 delta, Space space = Space::Self);

 private:
  friend class SceneObject;
  const Transform* ParentTransform() const;
  SceneObject* owner_ = nullptr;
};

}  // namespace sg
