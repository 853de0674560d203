#include "app/autoplay/PoopStrategy.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/missions/poop/PoopGame.h"
#include "game/seagull/JoystickPlayerExample.h"

namespace sg {
namespace {

using autoplay::Shown;

// A free spot of the screen to tap or hold on: above the bottom controls, below the top widgets.
constexpr Vec2 kFreeSpot{0.5f, 0.42f};
// Nearer than this to the target the steering eases off.
constexpr float kFullTiltDistance = 0.6f;
// Screen distance (a share of the screen's height) from the landing mark to the person below which the
// beginner eases the stick off: a hand that moves late must slow down well before it gets there.
constexpr float kSightFullTilt = 0.2f;
// How long a clumsy player looks at the prompt before tapping: the seagull is far past the target by then.
constexpr double kClumsyTapDelay = 8.0;

// Where `world` is drawn on the screen, by the camera the screen shows (the falling poop's own).
bool SeenAt(Engine& engine, Vec3 world, Vec2& out) {
  const Camera* camera = Camera::Showing(engine);
  if (!camera) return false;
  const Vec3 screen = camera->WorldToScreenPoint(world);
  out = Vec2(screen);
  return screen.z > 0.0f && out.x >= 0.0f && out.y >= 0.0f && out.x <= engine.screenSize.x &&
         out.y <= engine.screenSize.y;
}

}  // namespace

void PoopStrategy::Play(AutoplayContext& context) {
  PoopGame* poop = autoplay::OnCamera<PoopGame>(context.engine);
  if (!poop) return;
  SceneObject* stickObject = poop->Joystick.Get();
  Joystick* stick = stickObject ? stickObject->GetComponent<Joystick>() : nullptr;
  if (stick && Shown(stickObject)) {
    if (context.clumsy)
      SteerBySight(context, *poop, *stick);
    else
      Steer(context, *poop, *stick);
    return;
  }
  thumb_.Release(context.finger);
  if (poop->readyToPoop) {
    Push(context, *poop);
  } else {
    Tap(context, *poop);
  }
}

// Taps when the prompt shows, or, as a player watching the seagull would, when it passes over the
// target's line (on the first day the tutorial may take the prompt's place); a refused tap is tried again.
void PoopStrategy::Tap(AutoplayContext& context, PoopGame& poop) {
  if (poop.eating || !poop.init || !poop.isStart) return;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (context.clumsy) {
    TapLate(context, poop);
    return;
  }
  SceneObject* seagull = poop.Player.Get();
  SceneObject* target = poop.Target.Get();
  bool over = Shown(poop.StopTap);
  if (seagull && target) {
    const Vec3 s = seagull->transform.Position(), t = target->transform.Position();
    const float along = seagull->transform.LocalEulerAngles().y < 80.0f ? std::abs(s.z - t.z) : std::abs(s.x - t.x);
    over = over || along <= 1.5f;
  }
  if (!over) return;
  context.finger.Tap(autoplay::ScreenSpot(context.engine, kFreeSpot));
  cooldown_ = 10;
}

void PoopStrategy::TapLate(AutoplayContext& context, PoopGame& poop) {
  const double now = context.engine.time.time;
  if (!Shown(poop.StopTap)) {
    promptSince_ = -1.0;
    return;
  }
  if (promptSince_ < 0.0) promptSince_ = now;
  if (now - promptSince_ < kClumsyTapDelay) return;
  context.finger.Tap(autoplay::ScreenSpot(context.engine, kFreeSpot));
  cooldown_ = 10;
}

// Holds until the gauge is nearly full, then lets it drain to empty before pushing again.
void PoopStrategy::Push(AutoplayContext& context, PoopGame& poop) {
  SceneObject* panel = poop.PushJauge.Get();
  Image* gauge = autoplay::ComponentAt<Image>(panel, "Gauge");
  if (!gauge || !Shown(panel)) return;
  if (resting_ && gauge->fillAmount <= 0.0f) resting_ = false;
  if (!resting_ && gauge->fillAmount >= 0.85f) resting_ = true;
  if (resting_) {
    autoplay::LiftFinger(context.finger);
  } else if (!context.finger.Down()) {
    context.finger.Press(autoplay::ScreenSpot(context.engine, kFreeSpot));
  }
}

// The beginner's steering, from the picture: the landing mark on the ground under the poop and where the
// marked person is drawn, or, while the person is off the screen, the edge arrow pointing at it. The stick
// (whose up is the picture's up) is pushed from the mark toward the person, eased off as they meet; the
// Finger brings every move in late. No mark in view (the first moment of the fall looks level): hands off.
void PoopStrategy::SteerBySight(AutoplayContext& context, PoopGame& poop, Joystick& stick) {
  if (!thumb_.Held()) {
    thumb_.Grab(context.finger, stick);
    return;
  }
  Engine& engine = context.engine;
  auto* control = poop.FallPoop ? poop.FallPoop->GetComponent<JoystickPlayerExample>() : nullptr;
  SceneObject* mark = control ? control->LandingMark.Get() : nullptr;
  Vec2 at, goal;
  if (!Shown(mark) || !SeenAt(engine, mark->transform.Position(), at) || !GoalOnScreen(context, poop, goal)) {
    thumb_.Tilt(context.finger, stick, Vec2(0.0f));
    return;
  }
  const Vec2 offset = goal - at;
  const float length = glm::length(offset);
  const float fullTilt = kSightFullTilt * engine.screenSize.y;
  thumb_.Tilt(context.finger, stick, length < 1.0f ? Vec2(0.0f) : offset / length * std::min(length / fullTilt, 1.0f));
}

// The marked person where it is drawn, else the tip of the edge arrow that points at it.
bool PoopStrategy::GoalOnScreen(AutoplayContext& context, PoopGame& poop, Vec2& goal) const {
  SceneObject* target = poop.Target.Get();
  if (target && SeenAt(context.engine, target->transform.Position(), goal)) return true;
  SceneObject* pointer = context.engine.Find("TargetPointer");
  SceneObject* arrow = pointer ? pointer->Child(0) : nullptr;
  return Shown(arrow) && context.finger.ScreenPointOf(*arrow, goal);
}

void PoopStrategy::Steer(AutoplayContext& context, PoopGame& poop, Joystick& stick) {
  if (!thumb_.Held()) {
    if (!thumb_.Grab(context.finger, stick)) return;
    miss_.Begin(context);
    return;
  }
  SceneObject* fall = poop.FallPoop.Get();
  SceneObject* target = poop.Target.Get();
  if (!fall || !target) return;
  auto* control = fall->GetComponent<JoystickPlayerExample>();
  if (!control) return;
  const autoplay::StickFrame frame{control->StickRight(), control->StickUp()};
  Vec2 axes = autoplay::AxesToward(fall->transform.Position(), target->transform.Position(), frame, kFullTiltDistance);
  // A miss goes off the square's side (the world's +x), where nobody stands.
  if (miss_.Missing()) axes = {glm::dot(frame.right, Vec3(1, 0, 0)), glm::dot(frame.up, Vec3(1, 0, 0))};
  thumb_.Tilt(context.finger, stick, axes);
}

}  // namespace sg
