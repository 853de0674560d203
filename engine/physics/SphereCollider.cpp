/*
 * Describes the sphere from the current fields on each call, without scale, so an edited centre or
 * radius shows in the next description.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

SG_REGISTER_COMPONENT(SphereCollider, t) {
  t.Field("isTrigger", &SphereCollider::isTrigger);
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
}

}  // namespace sg
