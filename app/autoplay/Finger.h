// The autoplayer's finger on the screen: taps, holds, drags and the joystick, through scripted input only.
//
// Call BeforeFrame() once before every engine frame: a tap pressed in one frame is released in the next, as
// a person's would be. Points are screen pixels (origin bottom-left), as the input layer has them.
#pragma once

#include "engine/input/ScriptedInput.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SceneObject;

class Finger {
 public:
  ScriptedInput& Input() { return input_; }
  void BeforeFrame();

  // Press now, release before the next frame.
  void Tap(Vec2 screen);
  // Taps the centre of a UI element; false when it is under no canvas.
  bool TapUi(const SceneObject& element);
  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  bool Down() const { return input_.PointerHeld(); }

  // The screen point at the centre of a UI element's rectangle; false when it is under no canvas.
  bool ScreenPointOf(const SceneObject& element, Vec2& out) const;

 private:
  ScriptedInput input_;
  bool releaseNext_ = false;
};

}  // namespace sg
