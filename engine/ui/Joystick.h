// The floating on-screen joystick: a press anywhere on its area puts the stick's centre there, and
// dragging away from it tilts the stick.
//
// Layout: the joystick's object is the area (its UiRect); its child 0 is the background, whose child 0 is
// the handle. A press moves the background's pivot to the press point; the handle follows the pointer,
// held within the radius. Radius = handleRange x half the background's width on the canvas.
// Axes: Direction = (pointer - centre) / radius, shortened to length 1 when longer, so each axis is in
// -1..1; all read 0 while nothing presses the joystick and while it is hidden or disabled. The images may be
// fully transparent: the area itself takes the press.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UiPointerListener.h"

namespace sg {

class Joystick : public Component, public UiPointerListener {
 public:
  float handleRange = 1.0f;

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vec2 Direction() const;
  // The radius in canvas units: 0 without a background child, and then every axis reads 0.
  float Radius() const;

  void OnUiPointerDown(const UiPointerEvent& event) override;
  void OnUiPointerDrag(const UiPointerEvent& event) override;
  void OnUiPointerUp(const UiPointerEvent& event) override;
  // NOTE: a copy made while held starts released.
  void OnEnable() override {
    held_ = false;
    direction_ = Vec2(0.0f);
  }
  void OnDisable() override { Release(); }

 private:
  SceneObject* StickBackground() const;
  SceneObject* StickHandle() const;
  void Aim(Vec2 canvasPoint);
  void Release();

  bool held_ = false;
  Vec2 centre_{0.0f};  // canvas units
  Vec2 direction_{0.0f};
};

}  // namespace sg
