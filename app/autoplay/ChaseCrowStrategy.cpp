#include "app/autoplay/ChaseCrowStrategy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/missions/chase_crow/ChaseCrow.h"

namespace sg {
namespace {

using autoplay::Shown;

// Degrees of aiming error that call for a full tilt, sideways and up or down.
constexpr float kFullTurnError = 40.0f;
constexpr float kFullClimbError = 6.0f;
// The shells whose direction is the stream's: the freshest, between these distances from the seagull
// (the stream's far end shows where it went a second ago, too late to steer by).
constexpr float kNearShell = 1.5f, kFarShell = 6.0f;
// The crow's middle, in its own units (the centre of its hit volume).
constexpr Vec3 kCrowMiddle{0.0f, 0.35f, 0.0f};
// A chase thrown away dives to skim the sea, far below the crow's route: the shells, rising a little and
// slowing, fall into the water long before they could reach it. NOTE: not simply aimed to one side: a
// seagull turned far off the route's line sends its shells up or down (the rotation counted twice), and
// shells sent high rain down onto the route ahead of the crow.
constexpr Vec2 kDive{0.0f, -1.0f};

// Bearing and elevation, degrees, of a point given in the seagull's own frame.
Vec2 Angles(Vec3 p) {
  const float toDeg = 57.29578f;
  return {std::atan2(p.x, p.z) * toDeg, std::atan2(p.y, std::hypot(p.x, p.z)) * toDeg};
}

}  // namespace

void ChaseCrowStrategy::Play(AutoplayContext& context) {
  ChaseCrow* chase = OnSeagull<ChaseCrow>(context.engine);
  Joystick* stick = chase ? chase->variableJoystick.Get() : nullptr;
  if (!chase || !stick || !chase->IsStart() || !Shown(&stick->Object()) || context.clumsy) {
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
  thumb_.Tilt(context.finger, *stick, missing_ ? kDive : Aim(context.engine, *chase));
}

Vec2 ChaseCrowStrategy::Aim(Engine& engine, const ChaseCrow& chase) const {
  const SceneObject* crow = engine.Find("Crow");
  if (!crow) return Vec2(0.0f);
  const Transform& seagull = chase.GetTransform();
  const Vec3 target = seagull.InverseTransformPoint(crow->transform.TransformPoint(kCrowMiddle));
  Vec2 shells(0.0f);
  int seen = 0;
  for (const SceneObject* shell : engine.FindAllWithTag("PoopProj")) {
    const Vec3 p = seagull.InverseTransformPoint(shell->transform.Position());
    const float d = glm::length(p);
    if (p.z <= 0.5f || d < kNearShell || d > kFarShell) continue;
    shells += Angles(p);
    ++seen;
  }
  // Before any shell has come that far, the stream is taken to leave straight ahead.
  const Vec2 error = (seen > 0 ? shells / static_cast<float>(seen) : Vec2(0.0f)) - Angles(target);
  return {std::clamp(-error.x / kFullTurnError, -1.0f, 1.0f), std::clamp(-error.y / kFullClimbError, -1.0f, 1.0f)};
}

}  // namespace sg
