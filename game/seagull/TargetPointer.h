// An arrow at the edge of the screen pointing at an object the camera does not show: the poop mission's
// target while the seagull flies to it and while the poop falls, so the player always knows which way it
// lies. While the object's marked point is on screen the arrow hides (the marker itself is in view).
//
// Layout: the component's object is a user-interface element under the canvas; its child 0 is the arrow
// picture, drawn pointing right (+x) at rotation 0. The object itself stays active so that the arrow
// can come and go.
// Units: `margin` in canvas units; `offset` in world units above the object's position.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class TargetPointer : public Component {
 public:
  Handle<SceneObject> Target;  // what to point at; none: the arrow hides
  float offset = 1.35f;        // the point looked for: this far above Target (the poop mission's marker)
  float margin = 110.0f;       // the arrow keeps this far inside the screen's edges

  // Where the arrow goes for a target at `screen` (pixels; its z the depth, negative behind the camera) on
  // a screen of `screenSize`: false when the point is on screen, else the arrow's canvas point (`margin`
  // inside the edge toward the point) and angle.
  static bool EdgePlacement(Vec3 screen, Vec2 screenSize, float margin, Vec2& canvasPoint, float& degrees);

  void OnAfterFrame() override;

 private:
  void ShowArrow(bool show);
};

}  // namespace sg
