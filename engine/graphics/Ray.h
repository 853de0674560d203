// A half-line in world space, as Camera::ScreenPointToRay makes it for picking and ray casts.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sg
