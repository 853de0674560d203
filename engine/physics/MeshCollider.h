// A convex mesh collider: the convex hull of `points` (the object's own units), or, when there are no
// points, of the procedural mesh named by `mesh` at `meshSize` (its bounding box, as MeshRenderer draws it;
// engine/graphics/MeshLibrary.h): "box" and "sphere" collide as exact shapes, the others as the hull of the
// drawn mesh's points.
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
  Vec3 meshSize{1.0f};
  std::vector<Vec3> points;
  bool convex = true;

  ColliderShape Shape() const override;
};

}  // namespace sg
