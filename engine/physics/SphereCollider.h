// A sphere collider. With a non-uniform scale the radius follows the largest scale axis.
#pragma once

#include "engine/physics/Collider.h"

namespace sg {

class SphereCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;

  ColliderShape Shape() const override;
};

}  // namespace sg
