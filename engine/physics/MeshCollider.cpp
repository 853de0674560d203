/*
 * Chooses the shape in a fixed order: own points first, then an exact box or sphere, then the
 * library mesh's hull, and otherwise kind None.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/MeshLibrary.h"

namespace sg {
ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  if (!points.empty()) {
    s.kind = ColliderShape::Kind::Hull;
    // Borrowed, not copied: the shape must not outlive this collider or a change to its points.
    s.points = &points;
  } else if (mesh == "box") {
    s.kind = ColliderShape::Kind::Box;
    s.size = meshSize;
  } else if (mesh == "sphere") {
    s.kind = ColliderShape::Kind::Sphere;
    // The longest edge decides: a meshSize of (1, 2, 3) gives radius 1.5.
    s.radius = 0.5f * std::max({meshSize.x, meshSize.y, meshSize.z});
  } else if (const MeshData* data = MeshLibrary::Get(mesh, meshSize)) {
    // The drawn mesh's own points, so what is seen is what collides.
    s.kind = ColliderShape::Kind::Hull;
    s.points = &data->positions;
  }
  return s;
}

SG_REGISTER_COMPONENT(MeshCollider, t) {
  t.Field("isTrigger", &MeshCollider::isTrigger);
  t.Field("mesh", &MeshCollider::mesh);
  t.Field("meshSize", &MeshCollider::meshSize);
  t.Field("points", &MeshCollider::points);
  t.Field("convex", &MeshCollider::convex);
}

}  // namespace sg
