// A rectangular 2D collider on a user-interface element (UiCollider.h); it turns and scales with the element.
#pragma once

#include "engine/ui/UiCollider.h"

namespace sg {

class UiBoxCollider : public UiCollider {
 public:
  Vec2 size{100.0f, 100.0f};  // in the element's local canvas units, centred on offset

  bool CanvasShape(UiShape& out) const override;
};

}  // namespace sg
