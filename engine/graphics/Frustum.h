// The volume a projection sees, as six planes: what the renderer culls with. Made from any
// view-projection matrix, perspective (a camera) or orthographic (the sun's shadow map).
//
// The tests are conservative: a box reported outside is outside, while a box near a corner of the volume
// may be reported inside though it is not (a plane at a time), which costs a draw and nothing else.
#pragma once

#include <array>

#include "engine/graphics/Bounds.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Frustum {
 public:
  // The volume of OpenGL clip space (-w..w on every axis) under `viewProjection`.
  explicit Frustum(const Mat4& viewProjection);

  bool Intersects(const Bounds& box) const;
  // Whether anything swept by the box as it moves by `sweep` (the hull of the box and the moved box) may
  // be inside: a shadow caster's reach along the light.
  bool IntersectsSwept(const Bounds& box, Vec3 sweep) const;

 private:
  std::array<Vec4, 6> planes_;  // xyz the inward normal, w the offset: inside where dot(n, p) + w >= 0
};

}  // namespace sg
