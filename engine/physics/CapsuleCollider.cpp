/*
 * Hands the capsule's fields over as they are, in the object's own units with no scale applied,
 * and registers them by name together with the trigger flag.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

SG_REGISTER_COMPONENT(CapsuleCollider, t) {
  t.Field("isTrigger", &CapsuleCollider::isTrigger);
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace sg
