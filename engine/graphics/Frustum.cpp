#include "engine/graphics/Frustum.h"

#include <algorithm>

namespace sg {

namespace {

Vec4 Row(const Mat4& m, int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); }

// How far inside the plane the box's corner that is deepest inside lies (negative: wholly outside).
float DeepestCorner(const Vec4& plane, const Bounds& box) {
  const Vec3 n(plane);
  const Vec3 corner(n.x >= 0.0f ? box.max.x : box.min.x, n.y >= 0.0f ? box.max.y : box.min.y,
                    n.z >= 0.0f ? box.max.z : box.min.z);
  return glm::dot(n, corner) + plane.w;
}

}  // namespace

Frustum::Frustum(const Mat4& m) {
  const Vec4 w = Row(m, 3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<size_t>(2 * axis)] = w + Row(m, axis);
    planes_[static_cast<size_t>(2 * axis + 1)] = w - Row(m, axis);
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.Empty()) return false;
  for (const Vec4& p : planes_)
    if (DeepestCorner(p, box) < 0.0f) return false;
  return true;
}

bool Frustum::IntersectsSwept(const Bounds& box, Vec3 sweep) const {
  if (box.Empty()) return false;
  // The hull is outside a plane exactly when both ends of the sweep are.
  for (const Vec4& p : planes_)
    if (DeepestCorner(p, box) + std::max(0.0f, glm::dot(Vec3(p), sweep)) < 0.0f) return false;
  return true;
}

}  // namespace sg
