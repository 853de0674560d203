#include "app/autoplay/PoopStrategy.h"

#include <algorithm>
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
// Screen distance (a share of the screen's height) from the poop to the person below which the beginner
// eases the stick off.
constexpr float kSightFullTilt = 0.08f;
// How long a clumsy player looks at the prompt before tapping: the seagull is far past the target by then.
constexpr double kClumsyTapDelay = 8.0;

}  // namespace

void PoopStrategy::Play(AutoplayContext& context) {
  PoopGame* poop = autoplay::OnCamera<PoopGame>(context.engine);
  if (!poop) return;
  SceneObject* stickObject = poop->Joystick.Get();
  Joystick* stick = stickObject ? stickObject->GetComponent<Joystick>() : nullptr;
  if (stick && Shown(stickObject)) {
    if (context.clumsy) SteerBySight(context, *poop, *stick);
    else Steer(context, *poop, *stick);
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

// The beginner's steering, from the picture: where the marked person lies from the falling poop on the
// screen, and which way each push of the stick moves the poop across the screen (what a player sees
// within a moment of tilting it: the screen images of the stick's two ways at the poop). The stick goes
// the way that brings the two together, eased off as they meet; the Finger brings every move in late.
void PoopStrategy::SteerBySight(AutoplayContext& context, PoopGame& poop, Joystick& stick) {
  if (!thumb_.Held()) {
    thumb_.Grab(context.finger, stick);
    return;
  }
  SceneObject* fall = poop.FallPoop.Get();
  SceneObject* target = poop.Target.Get();
  Engine& engine = context.engine;
  Vec2 at, person, right, up;
  const Vec3 p = fall ? fall->transform.Position() : Vec3(0.0f);
  if (!fall || !target || !autoplay::WorldToScreen(engine, p, at) ||
      !autoplay::WorldToScreen(engine, target->transform.Position(), person) ||
      !autoplay::WorldToScreen(engine, p + kPoopStick.right, right) ||
      !autoplay::WorldToScreen(engine, p + kPoopStick.up, up)) {
    thumb_.Tilt(context.finger, stick, Vec2(0.0f));
    return;
  }
  // NOTE: a person off the screen (the fall's view looks ahead, the person often lies far below it) is
  // not seen: the stick is let go rather than pushed toward a projection that flips as the poop passes.
  const Vec2 screen = engine.screenSize;
  if (person.x < 0.0f || person.y < 0.0f || person.x > screen.x || person.y > screen.y) {
    thumb_.Tilt(context.finger, stick, Vec2(0.0f));
    return;
  }
  // The stick's two ways as drawn, and the tilt whose screen image points at the person.
  const glm::mat2 seen(right - at, up - at);
  const Vec2 offset = person - at;
  if (std::abs(glm::determinant(seen)) < 1e-3f) return;
  Vec2 axes = glm::inverse(seen) * offset;
  const float fullTilt = kSightFullTilt * engine.screenSize.y;
  const float length = glm::length(offset);
  axes = length < 1.0f || glm::length(axes) < 1e-6f ? Vec2(0.0f)
                                                     : glm::normalize(axes) * std::min(length / fullTilt, 1.0f);
  thumb_.Tilt(context.finger, stick, axes);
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
