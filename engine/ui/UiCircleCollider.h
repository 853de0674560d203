// A circular 2D collider on a user-interface element (UiCollider.h).
#pragma once

#include "engine/ui/UiCollider.h"

namespace sg {

class UiCircleCollider : public UiCollider {
 public:
  // In the element's local canvas units. NOTE: under an uneven scale the circle stays a circle, of the
  // scale's mean size.
  float radius = 50.0f;

  bool CanvasShape(UiShape& out) const override;
};

}  // namespace sg
