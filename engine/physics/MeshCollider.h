// A convex mesh collider: the convex hull of `points` (the object's own units), or, when there are no
// points, of the procedural mesh named by `mesh`. The procedural meshes, centred on the origin:
//   "box"       1 x 1 x 1                      "sphere"    diameter 1
//   "capsule"   height 2, diameter 1, along y  "cylinder"  height 2, diameter 1, along y
//   "cone"      height 1, base diameter 1, apex up            "plane"     10 x 10 in x and z, flat
// NOTE: only convex shapes exist; `convex` = false is accepted (scenes carry it) but still gives the hull.
// Hulls keep a 1 cm rounded margin outside their points. No points and no known mesh: no shape (a warning).
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace sg {

class MeshCollider : public Collider {
 public:
  std::string mesh;
  std::vector<Vec3> points;
  bool convex = true;

  ColliderShape Shape() const override;
};

}  // namespace sg
