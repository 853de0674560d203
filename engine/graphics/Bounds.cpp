#include "engine/graphics/Bounds.h"

namespace sg {

Bounds Bounds::Around(Vec3 localMin, Vec3 localMax, const Mat4& model) {
  const Vec3 centre = Vec3(model * Vec4(0.5f * (localMin + localMax), 1.0f));
  const Vec3 half = 0.5f * (localMax - localMin);
  // Each world axis gathers the absolute reach of every local axis along it.
  Vec3 reach(0.0f);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(model[axis])) * half[axis];
  Bounds b;
  b.min = centre - reach;
  b.max = centre + reach;
  return b;
}

void Bounds::Include(const Bounds& other) {
  if (other.Empty()) return;
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

float Bounds::DistanceTo(Vec3 point) const {
  const Vec3 outside = glm::max(glm::max(min - point, point - max), Vec3(0.0f));
  return glm::length(outside);
}

}  // namespace sg
