// A capsule collider: a cylinder with half-sphere caps. `height` is the full length, caps included (a
// height below 2 x radius gives a sphere); the radius follows the larger scale of the two other axes.
#pragma once

#include "engine/physics/Collider.h"

namespace sg {

class CapsuleCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // axis of the capsule: 0 = x, 1 = y, 2 = z

  ColliderShape Shape() const override;
};

}  // namespace sg
