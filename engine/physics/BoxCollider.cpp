/*
 * Copies the box's center and edge lengths into a shape description and registers its fields by
 * name with the type registry.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

SG_REGISTER_COMPONENT(BoxCollider, t) {
  t.Field("isTrigger", &BoxCollider::isTrigger);
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

}  // namespace sg
