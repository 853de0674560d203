/*
 * Turns a collider's description into a Bullet shape with the scale multiplied into its
 * dimensions, and tells whether a description still matches the one a shape was built from.
 * MakeShape returns a shape owned by the caller, or null when there is nothing to build. SameShape
 * does not look at the scale, so a caller has to compare that separately before keeping a shape.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace sg::physics_detail {
namespace {

// NOTE: Bullet keeps a hull's margin outside its points, so it is kept small to stay close to exact.
constexpr btScalar kHullMargin = 0.01f;

float MaxOf(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s, Vec3 scale) {
  // Clamping keeps the axis a valid index into the scale: a direction of 5 counts as 2.
  const int axis = std::clamp(s.direction, 0, 2);
  const float across = MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = s.radius * across;
  // Bullet takes the length between the cap centres, not the full height. Radius 0.5 and height 2
  // along Y at scale (1, 2, 3) give radius 1.5 and length 4 - 3 = 1; a capsule shorter than its
  // caps gets 0, a sphere.
  const float length = std::max(0.0f, s.height * std::fabs(scale[axis]) - 2.0f * radius);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
  return std::make_unique<btCapsuleShape>(radius, length);
}

std::unique_ptr<btCollisionShape> MakeHull(const ColliderShape& s, Vec3 scale) {
  if (!s.points || s.points->empty()) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  // False puts off the bounds update, which then runs once after the loop instead of for every
  // point.
  for (const Vec3& p : *s.points) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(kHullMargin);
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
  const Vec3 size = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      // Bullet's box takes half extents, hence the 0.5.
      return std::make_unique<btBoxShape>(btVector3(0.5f * std::fabs(s.size.x) * size.x,
                                                    0.5f * std::fabs(s.size.y) * size.y,
                                                    0.5f * std::fabs(s.size.z) * size.z));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius * std::max({size.x, size.y, size.z}));
    case ColliderShape::Kind::Capsule:
      return MakeCapsule(s, scale);
    case ColliderShape::Kind::Cylinder: {
      const float r = s.radius * MaxOf(size.x, size.z);
      return std::make_unique<btCylinderShape>(btVector3(r, 0.5f * s.height * size.y, r));
    }
    case ColliderShape::Kind::Cone:
      return std::make_unique<btConeShape>(s.radius * MaxOf(size.x, size.z), s.height * size.y);
    case ColliderShape::Kind::Hull:
      // Hulls get the signed scale, so a negative axis mirrors the points; the absolute size would
      // lose that.
      return MakeHull(s, scale);
    case ColliderShape::Kind::None:
      break;
  }
  return nullptr;
}

bool SameShape(const ColliderShape& s, const ColliderShape& built, const std::vector<Vec3>& builtPoints) {
  // The centre does not affect the shape MakeShape builds, but a moved one still counts as a
  // change.
  if (s.kind != built.kind || s.center != built.center) return false;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return s.size == built.size;
    case ColliderShape::Kind::Sphere:
      return s.radius == built.radius;
    case ColliderShape::Kind::Capsule:
      return s.radius == built.radius && s.height == built.height && s.direction == built.direction;
    case ColliderShape::Kind::Cylinder:
    case ColliderShape::Kind::Cone:
      return s.radius == built.radius && s.height == built.height;
    case ColliderShape::Kind::Hull:
      // Compares values against the copy, so points edited in place are noticed. Missing points
      // equal an empty copy, as neither builds a hull.
      return s.points ? *s.points == builtPoints : builtPoints.empty();
    case ColliderShape::Kind::None:
      break;
  }
  return true;
}

}  // namespace sg::physics_detail
