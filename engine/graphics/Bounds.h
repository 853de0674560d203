// An axis-aligned box in the world: what the renderer culls and batches by.
//   Bounds b = Bounds::Around(mesh.boundsMin, mesh.boundsMax, model);   // a placed mesh's world box
// An empty box (made by default) holds nothing and grows to what it is given.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

struct Bounds {
  Vec3 min{1e30f};
  Vec3 max{-1e30f};

  // The world box around the local box min..max placed by `model` (it may turn and scale).
  static Bounds Around(Vec3 localMin, Vec3 localMax, const Mat4& model);

  bool Empty() const { return min.x > max.x; }
  Vec3 Centre() const { return 0.5f * (min + max); }
  Vec3 Size() const { return max - min; }
  void Include(const Bounds& other);
  // Distance from `point` to the nearest point of the box (0 inside).
  float DistanceTo(Vec3 point) const;
};

}  // namespace sg
