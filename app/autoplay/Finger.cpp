/*
 * Turns gestures into pointer events on one scripted input; a tap is a press plus a flag that the
 * next BeforeFrame turns into its release.
 */
#include "app/autoplay/Finger.h"

#include "engine/ui/UiRect.h"

namespace sg {

void Finger::BeforeFrame() {
  if (releaseNext_) input_.PointerRelease();
  releaseNext_ = false;
}

void Finger::Tap(Vec2 screen) {
  Press(screen);
  releaseNext_ = true;
}

bool Finger::TapUi(const SceneObject& element) {
  Vec2 point;
  if (!ScreenPointOf(element, point)) return false;
  Tap(point);
  return true;
}

void Finger::Press(Vec2 screen) {
  // A pointer still down is let go first, so this counts as a new press.
  if (input_.PointerHeld()) input_.PointerRelease();
  input_.PointerMove(screen);
  input_.PointerPress(screen);
}

void Finger::MoveTo(Vec2 screen) { input_.PointerMove(screen); }

void Finger::Release() {
  input_.PointerRelease();
  // Drops a tap's pending release, which would otherwise lift a later press.
  releaseNext_ = false;
}

bool Finger::ScreenPointOf(const SceneObject& element, Vec2& out) const { return UiRect::ScreenCentre(element, out); }

}  // namespace sg
