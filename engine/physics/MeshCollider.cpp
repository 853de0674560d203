#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace sg {
namespace {

const std::vector<Vec3>& PlaneCorners() {
  static const std::vector<Vec3> corners = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  return corners;
}

}  // namespace

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  if (!points.empty()) {
    s.kind = ColliderShape::Kind::Hull;
    s.points = &points;
  } else if (mesh == "box") {
    s.kind = ColliderShape::Kind::Box;
  } else if (mesh == "sphere") {
    s.kind = ColliderShape::Kind::Sphere;
  } else if (mesh == "capsule") {
    s.kind = ColliderShape::Kind::Capsule;
  } else if (mesh == "cylinder") {
    s.kind = ColliderShape::Kind::Cylinder;
  } else if (mesh == "cone") {
    s.kind = ColliderShape::Kind::Cone;
    s.height = 1.0f;
  } else if (mesh == "plane") {
    s.kind = ColliderShape::Kind::Hull;
    s.points = &PlaneCorners();
  }
  return s;
}

SG_REGISTER_COMPONENT(MeshCollider, t) {
  t.Field("isTrigger", &MeshCollider::isTrigger);
  t.Field("mesh", &MeshCollider::mesh);
  t.Field("points", &MeshCollider::points);
  t.Field("convex", &MeshCollider::convex);
}

}  // namespace sg
