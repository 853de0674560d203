/*
 * Turns what a strategy wants into finger moves and answers what the screen shows. Objects are
 * looked up through the camera's GameController, world points are projected to pixels, and the
 * finger presses, holds or lifts there. A joystick is worked in order: Grab until it returns true,
 * Tilt with axes from AxesToward, then Release. FrameRest and DeliberateMiss keep small states
 * between frames.
 */
#include "app/autoplay/StrategyKit.h"

#include <algorithm>

#include "app/autoplay/Finger.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/game_flow/GameController.h"

namespace sg::autoplay {

// How far toward the rim a full tilt puts the thumb: just inside, as a person's rests.
constexpr float kRimShare = 0.95f;

bool Shown(const SceneObject* object) { return object && object->ActiveInHierarchy(); }

SceneObject* Player(Engine& engine) {
  const GameController* controller = OnCamera<GameController>(engine);
  return controller ? controller->Player.Get() : nullptr;
}

// The controller's kind is the index of the child taken; without a container or controller the
// result is null.
SceneObject* DayVariant(Engine& engine, const SceneObject* container) {
  const GameController* controller = OnCamera<GameController>(engine);
  return container && controller ? container->Child(controller->kind) : nullptr;
}

void LiftFinger(Finger& finger) {
  if (finger.Down()) finger.Release();
}

bool WorldToScreen(Engine& engine, Vec3 world, Vec2& out) {
  const Camera* camera = Camera::Main(engine);
  if (!camera) return false;
  const Vec3 screen = camera->WorldToScreenPoint(world);
  // A point behind the camera still projects to some x and y, so it is refused here and out stays
  // untouched.
  if (screen.z <= 0.0f) return false;
  out = {screen.x, screen.y};
  return true;
}

bool InsideScreen(const Engine& engine, Vec2 point) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x <= engine.screenSize.x && point.y <= engine.screenSize.y;
}

// A point in front of the camera but off the screen returns false, yet out has been overwritten.
bool SeenOnScreen(Engine& engine, Vec3 world, Vec2& out) {
  return WorldToScreen(engine, world, out) && InsideScreen(engine, out);
}

Vec2 ScreenSpot(const Engine& engine, Vec2 fraction) { return engine.screenSize * fraction; }

bool RestartShown(Engine& engine) {
  const SceneObject* canvas = engine.Find("Canvas");
  if (!canvas) return false;
  for (int i = 0; i < canvas->ChildCount(); ++i)
    if (Shown(canvas->Child(i)->FindChild("Restart"))) return true;
  return false;
}

// Can be called each frame: it presses only when the finger is up, so a running hold is not
// restarted.
void HoldScreen(const Engine& engine, Finger& finger, bool hold) {
  if (hold && !finger.Down())
    finger.Press(ScreenSpot(engine, {0.5f, 0.5f}));
  else if (!hold)
    LiftFinger(finger);
}

bool TapUiAt(Finger& finger, const SceneObject* root, std::string_view path) {
  SceneObject* element = root ? root->FindByPath(path) : nullptr;
  return Shown(element) && finger.TapUi(*element);
}

Vec2 AxesToward(Vec3 from, Vec3 to, const StickFrame& frame, float fullTiltDistance, float deadZone) {
  const Vec3 offset = to - from;
  const Vec2 axes{glm::dot(offset, frame.right), glm::dot(offset, frame.up)};
  const float length = glm::length(axes);
  if (length <= deadZone) return Vec2(0.0f);
  // Tilt grows with distance up to length 1: with fullTiltDistance 2, an offset of 1 gives 0.5 and
  // one of 4 gives 1.
  return axes / std::max(length, fullTiltDistance);
}

bool StickFree(Engine& engine, const Finger& finger, const Joystick& stick) {
  Vec2 middle;
  return finger.ScreenPointOf(stick.Object(), middle) && UiSystem::ElementAt(engine, middle) == &stick.Object();
}

bool StickHold::Grab(Finger& finger, const Joystick& stick) {
  if (held_) return true;
  // A finger still down from something else is lifted first, and the stick is pressed on a later
  // call.
  if (finger.Down()) {
    finger.Release();
    return false;
  }
  if (!finger.ScreenPointOf(stick.Object(), centre_)) return false;
  finger.Press(centre_);
  // NOTE: a beginner's hand drops a press while a tap is still on its way: then the thumb is not down yet.
  held_ = finger.Down();
  return held_;
}

void StickHold::Tilt(Finger& finger, const Joystick& stick, Vec2 axes) const {
  if (!held_) return;
  const float pixelsPerUnit = CanvasMapping::ForScreen(stick.GetEngine().screenSize).scale;
  // Radius 100 at scale 2 with a full axis puts the thumb 190 pixels from the centre.
  finger.MoveTo(centre_ + axes * stick.Radius() * pixelsPerUnit * kRimShare);
}

void StickHold::Release(Finger& finger) {
  if (held_) finger.Release();
  held_ = false;
}

// afterStart counts only on the first call: with 3, three calls rest and the fourth does not.
bool FrameRest::Resting(int afterStart) {
  if (!begun_) {
    begun_ = true;
    left_ = afterStart;
  }
  if (left_ <= 0) return false;
  --left_;
  return true;
}

bool DeliberateMiss::Decide(AutoplayContext& context) { return decided_ ? missing_ : Begin(context); }

// Takes one miss from the shared context, once; later calls to Decide repeat the answer.
bool DeliberateMiss::Begin(AutoplayContext& context) {
  decided_ = true;
  missing_ = context.missesLeft > 0;
  if (missing_) --context.missesLeft;
  return missing_;
}

}  // namespace sg::autoplay
