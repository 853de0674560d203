#include "app/autoplay/PoopStrategy.h"

#include <cmath>

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/missions/poop/PoopGame.h"

namespace sg {
namespace {

using autoplay::Shown;

// A free spot of the screen to tap or hold on: above the bottom controls, below the top widgets.
constexpr Vec2 kFreeSpot{0.5f, 0.42f};
// The stick moves the poop by (-V, 0, H) in the world: H steers along z, V against x.
constexpr autoplay::StickFrame kPoopStick{{0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
// Nearer than this to the target the steering eases off.
constexpr float kFullTiltDistance = 0.6f;
// How long a clumsy player looks at the prompt before tapping: the seagull is far past the target by then.
constexpr double kClumsyTapDelay = 8.0;

}  // namespace

void PoopStrategy::Play(AutoplayContext& context) {
  PoopGame* poop = autoplay::OnCamera<PoopGame>(context.engine);
  if (!poop) return;
  SceneObject* stickObject = poop->Joystick.Get();
  Joystick* stick = stickObject ? stickObject->GetComponent<Joystick>() : nullptr;
  if (stick && Shown(stickObject)) {
    if (!context.clumsy) Steer(context, *poop, *stick);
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
    if (context.finger.Down()) context.finger.Release();
  } else if (!context.finger.Down()) {
    context.finger.Press(autoplay::ScreenSpot(context.engine, kFreeSpot));
  }
}

void PoopStrategy::Steer(AutoplayContext& context, PoopGame& poop, Joystick& stick) {
  if (!thumb_.Held()) {
    if (!thumb_.Grab(context.finger, stick)) return;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
    return;
  }
  SceneObject* fall = poop.FallPoop.Get();
  SceneObject* target = poop.Target.Get();
  if (!fall || !target) return;
  Vec2 axes = autoplay::AxesToward(fall->transform.Position(), target->transform.Position(), kPoopStick,
                                   kFullTiltDistance);
  // A miss goes off the square's side, where nobody stands.
  if (missing_) axes = {0.0f, -1.0f};
  thumb_.Tilt(context.finger, stick, axes);
}

}  // namespace sg
