#include "app/autoplay/FlyStrategy.h"

#include <algorithm>

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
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

}  // namespace

void FlyStrategy::Play(AutoplayContext& context) {
  FlyGame* fly = OnSeagull<FlyGame>(context.engine);
  Joystick* stick = fly ? fly->variableJoystick.Get() : nullptr;
  if (!fly || !stick || !fly->IsStart() || !fly->CanControl() || !Shown(&stick->Object()) || context.clumsy) {
    thumb_.Release(context.finger);
    return;
  }
  // NOTE: not in the frame of the start press: the tap's release is still pending then, and a press
  // made with it would reach the stick as a tap of its own, pressed and let go at once.
  if (++runningFrames_ < 2) return;
  if (!thumb_.Held()) {
    if (!autoplay::StickFree(context.engine, context.finger, *stick) || !thumb_.Grab(context.finger, *stick)) return;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
    return;
  }
  thumb_.Tilt(context.finger, *stick, Steer(context.engine, *fly));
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
  if (missing_ && !skipped_) skipped_ = next;
  if (missing_ && skipped_.Get() == next) offset.x -= kWide;
  return {std::clamp(offset.x / kFullSlide, -1.0f, 1.0f), std::clamp(offset.y / kFullClimb, -1.0f, 1.0f)};
}

}  // namespace sg
