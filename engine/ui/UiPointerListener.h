// The primary pointer as a user-interface element hears it (UiSystem.h delivers it).
//
// A component that derives from Component and this interface turns its object into a receiver: a press
// over the object's rectangle, or over a child's graphic, goes to the nearest receiver at or above the
// topmost element hit. Button and Joystick are receivers; a game component may be one too.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

struct UiPointerEvent {
  Vec2 screen{0.0f};  // pixels, origin bottom-left
  Vec2 canvas{0.0f};  // canvas units
  // This receiver is the one that would take a press here now (always true for the press itself).
  bool over = false;
};

class UiPointerListener {
 public:
  virtual ~UiPointerListener() = default;

  // Whether a press may start here now. A receiver that refuses still keeps the press from what lies
  // below it, and makes `over` false while it refuses.
  virtual bool AcceptsPointer() const { return true; }
  // The press went down here. Then, every later frame while it is held, a drag, and the release, until the
  // receiver's object is hidden or the receiver disabled (which drops the press without a release).
  virtual void OnUiPointerDown(const UiPointerEvent& /*event*/) {}
  virtual void OnUiPointerDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnUiPointerUp(const UiPointerEvent& /*event*/) {}

 protected:
  UiPointerListener() = default;
  UiPointerListener(const UiPointerListener&) = default;
  UiPointerListener& operator=(const UiPointerListener&) = default;
};

}  // namespace sg
