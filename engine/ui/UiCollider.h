// A 2D collider on a user-interface element (UiCircleCollider, UiBoxCollider), for contacts between
// elements such as a sliding mark over a target ring.
//
// Once a frame, in the user interface's pass (UiSystem.h), every two enabled colliders on different active
// elements are tested on the canvas; components of both elements that implement UiContactListener hear
// the contact begin, last and end. Every collider is a trigger: nothing is pushed apart, and no body is
// needed.
// NOTE: contacts are found every frame rather than every physics step, so a Stay that looks at the pointer
// edge of this frame sees every tap; a frame without a physics step (or a slowed time scale) would
// otherwise lose taps.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UiShape.h"

namespace sg {

class Engine;

class UiCollider : public Component {
 public:
  Vec2 offset{0.0f};  // the shape's centre from the element's pivot, in the element's local canvas units

  // The outline on the canvas now; false for an element under no canvas.
  virtual bool CanvasShape(UiShape& out) const = 0;

  // The enabled colliders on active objects of this engine, in the order they were enabled. Valid until
  // objects are next destroyed or disabled.
  static std::vector<UiCollider*> Live(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  UiCollider() = default;
  UiCollider(const UiCollider&) = default;
};

}  // namespace sg
