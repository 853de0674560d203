// A 2D collider's outline on the canvas, and whether two outlines overlap (touching counts).
#pragma once

#include <array>

#include "engine/math/MathTypes.h"

namespace sg {

struct UiShape {
  bool circle = true;
  Vec2 centre{0.0f};              // circle
  float radius = 0.0f;            // circle
  std::array<Vec2, 4> corners{};  // box: a convex quadrilateral, corners in order around it

  static bool Overlap(const UiShape& a, const UiShape& b);
};

}  // namespace sg
