/*
 * Turns a held pointer into a direction of length at most 1 and moves the stick's objects to
 * match. A press fixes the centre, Aim recomputes direction and handle on the press and each drag,
 * and Release zeroes both.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace sg {

Vec2 Joystick::Direction() const { return held_ && IsActiveAndEnabled() ? direction_ : Vec2(0.0f); }

float Joystick::Radius() const {
  const SceneObject* background = StickBackground();
  UiPlacement p;
  if (!background || !UiRect::Place(*background, p)) return 0.0f;
  const auto corners = p.Corners();
  // Corners 0 and 1 end the bottom edge, so rotation and scale are already included in the width.
  return handleRange * 0.5f * glm::length(corners[1] - corners[0]);
}

SceneObject* Joystick::StickBackground() const { return Object().Child(0); }

SceneObject* Joystick::StickHandle() const {
  SceneObject* background = StickBackground();
  return background ? background->Child(0) : nullptr;
}

void Joystick::OnUiPointerDown(const UiPointerEvent& event) {
  held_ = true;
  centre_ = event.canvas;
  // The background moves before Aim, since moving it carries its child, the handle, along.
  if (SceneObject* background = StickBackground()) UiRect::SetCanvasPosition(*background, centre_);
  Aim(event.canvas);
}

void Joystick::OnUiPointerDrag(const UiPointerEvent& event) { Aim(event.canvas); }

void Joystick::OnUiPointerUp(const UiPointerEvent&) { Release(); }

void Joystick::Aim(Vec2 canvasPoint) {
  const float radius = Radius();
  direction_ = radius > 0.0f ? (canvasPoint - centre_) / radius : Vec2(0.0f);
  const float length = glm::length(direction_);
  // With radius 100, a pointer 150 to the right gives 1.5, cut to 1, and the handle stops at 100.
  if (length > 1.0f) direction_ /= length;
  if (SceneObject* handle = StickHandle()) UiRect::SetCanvasPosition(*handle, centre_ + direction_ * radius);
}

void Joystick::Release() {
  if (!held_) return;
  held_ = false;
  direction_ = Vec2(0.0f);
  if (SceneObject* handle = StickHandle()) UiRect::SetCanvasPosition(*handle, centre_);
}

SG_REGISTER_COMPONENT(Joystick, t) { t.Field("handleRange", &Joystick::handleRange); }

}  // namespace sg
