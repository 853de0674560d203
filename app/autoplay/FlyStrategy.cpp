#include "app/autoplay/FlyStrategy.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/missions/fly/FlyGame.h"

namespace sg {
namespace {

using autoplay::Shown;

// Units off the ring's centre (in the seagull's frame) that call for a full tilt, sideways and up or down.
constexpr float kFullSlide = 1.2f;
constexpr float kFullClimb = 0.8f;
// Where a flight thrown away passes the first ring: this far to the seagull's left of its centre.
constexpr float kWide = -4.5f;
// The beginner: a ring's half width (metres) to measure offsets on the screen by, and the offsets (in
// those metres) that call for a full tilt.
constexpr double kSettle = autoplay::Beginner::kMaxReaction + 0.1;  // seconds
constexpr float kRingRadius = 1.15f;
constexpr float kSeenFullSlide = 2.0f;
constexpr float kSeenFullClimb = 1.5f;
constexpr float kLead = 0.8f;  // seconds

}  // namespace

void FlyStrategy::Play(AutoplayContext& context) {
  FlyGame* fly = OnSeagull<FlyGame>(context.engine);
  Joystick* stick = fly ? fly->variableJoystick.Get() : nullptr;
  // NOTE: the beginner goes by the counter on the screen, which shows exactly while the flight runs.
  const bool running = context.clumsy ? fly && Shown(fly->RingCount) : fly && fly->IsStart() && fly->CanControl();
  if (!running || !stick || !Shown(&stick->Object())) {
    thumb_.Release(context.finger);
    return;
  }
  if (start_.Resting(1)) return;
  // NOTE: a beginner's tap of start still on its way (the hand is late) would swallow the thumb's press:
  // the thumb goes down once the longest reaction has passed since the flight began.
  if (runningSince_ < 0.0) runningSince_ = context.engine.time.unscaledTime;
  if (context.clumsy && context.engine.time.unscaledTime - runningSince_ < kSettle) return;
  if (!thumb_.Held()) {
    if (!autoplay::StickFree(context.engine, context.finger, *stick) || !thumb_.Grab(context.finger, *stick)) return;
    miss_.Begin(context);
    return;
  }
  thumb_.Tilt(context.finger, *stick, context.clumsy ? SteerSeen(context.engine, *fly) : Steer(context.engine, *fly));
}

Vec2 FlyStrategy::SteerSeen(Engine& engine, const FlyGame& fly) {
  const Camera* camera = Camera::Main(engine);
  Vec2 seagull;
  if (!camera || !autoplay::WorldToScreen(engine, fly.GetTransform().Position(), seagull)) return Vec2(0.0f);
  const Vec3 side = camera->Object().transform.Right() * kRingRadius;
  Vec2 best(0.0f);
  float bestRadius = 0.0f;
  for (SceneObject* ring : engine.FindAllWithTag("Ring")) {
    Vec2 middle, rim;
    const Vec3 at = ring->transform.Position();
    if (!Shown(ring) || !autoplay::WorldToScreen(engine, at, middle) ||
        !autoplay::WorldToScreen(engine, at + side, rim))
      continue;
    const float radius = glm::distance(middle, rim);
    if (radius <= bestRadius || middle.x < 0.0f || middle.y < 0.0f || middle.x > engine.screenSize.x ||
        middle.y > engine.screenSize.y)
      continue;
    bestRadius = radius;
    best = middle;
  }
  if (bestRadius <= 0.0f) return Vec2(0.0f);
  // NOTE: the offset's drift is led by kLead: the turn keeps the seagull sliding after the stick is back,
  // and the hand is late, so steering by the offset alone swings past every ring.
  const Vec2 off = (best - seagull) / bestRadius * kRingRadius;
  const float dt = engine.time.unscaledDeltaTime;
  const Vec2 drift = hasLast_ && dt > 0.0f ? (off - lastOff_) / dt : Vec2(0.0f);
  hasLast_ = true;
  lastOff_ = off;
  const Vec2 led = off + drift * kLead;
  return {std::clamp(led.x / kSeenFullSlide, -1.0f, 1.0f), std::clamp(led.y / kSeenFullClimb, -1.0f, 1.0f)};
}

Vec2 FlyStrategy::Steer(Engine& engine, const FlyGame& fly) {
  const Transform& seagull = fly.GetTransform();
  SceneObject* next = nullptr;
  Vec3 offset(0.0f);
  for (SceneObject* ring : engine.FindAllWithTag("Ring")) {
    if (ring->IsDestroyPending()) continue;
    const Vec3 p = seagull.InverseTransformPoint(ring->transform.Position());
    if (p.z < -0.3f || (next && p.z >= offset.z)) continue;
    next = ring;
    offset = p;
  }
  if (!next) return Vec2(0.0f);
  if (miss_.Missing() && !skipped_) skipped_ = next;
  if (miss_.Missing() && skipped_.Get() == next) offset.x -= kWide;
  return {std::clamp(offset.x / kFullSlide, -1.0f, 1.0f), std::clamp(offset.y / kFullClimb, -1.0f, 1.0f)};
}

}  // namespace sg
