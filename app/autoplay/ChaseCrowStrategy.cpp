#include "app/autoplay/ChaseCrowStrategy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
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

// Seconds by which a thumb put on the stick has surely landed, whoever's hand it is.
constexpr double kThumbLanded = 1.0;
// The beginner's gain: a gap between the crow and the stream of this share of the screen's height calls
// for a full tilt. Low enough that their late thumb does not swing the stream back and forth.
// The seagull turns the stream far faster than it lifts it, hence a gain each way.
constexpr Vec2 kFullTiltGap{0.6f, 0.1f};
// Shells this close to the crow's distance from the camera (world units) look as far off as it does.
constexpr float kSameDepth = 2.0f;
// The crow's middle as the beginner sees it: the middle of its body, in world units above its position.
constexpr float kCrowMiddleHeight = 0.75f;

// Bearing and elevation, degrees, of a point given in the seagull's own frame.
Vec2 Angles(Vec3 p) {
  const float toDeg = 57.29578f;
  return {std::atan2(p.x, p.z) * toDeg, std::atan2(p.y, std::hypot(p.x, p.z)) * toDeg};
}

}  // namespace

void ChaseCrowStrategy::Play(AutoplayContext& context) {
  ChaseCrow* chase = OnSeagull<ChaseCrow>(context.engine);
  Joystick* stick = chase ? chase->variableJoystick.Get() : nullptr;
  const bool running = chase && (context.clumsy ? !Shown(chase->Flash) : chase->IsStart());
  if (!stick || !running || !Shown(&stick->Object())) {
    thumb_.Release(context.finger);
    return;
  }
  if (start_.Resting(1)) return;
  const double now = context.engine.time.unscaledTime;
  // NOTE: a beginner's press made while another tap of theirs is still on its way is dropped by their
  // hand: a thumb that has not landed by the longest reaction is put down afresh.
  if (thumb_.Held() && !context.finger.Input().PointerHeld() && now - grabbedAt_ > kThumbLanded)
    thumb_.Release(context.finger);
  if (!thumb_.Held()) {
    grabbedAt_ = now;
    if (!autoplay::StickFree(context.engine, context.finger, *stick) || !thumb_.Grab(context.finger, *stick)) return;
    miss_.Begin(context);
    return;
  }
  const Vec2 tilt = context.clumsy ? AimByEye(context.engine, *chase) : Aim(context.engine, *chase);
  thumb_.Tilt(context.finger, *stick, miss_.Missing() ? kDive : tilt);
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

Vec2 ChaseCrowStrategy::AimByEye(Engine& engine, const ChaseCrow& chase) const {
  const Camera* camera = Camera::Main(engine);
  const SceneObject* crow = engine.Find("Crow");
  if (!camera || !crow) return Vec2(0.0f);
  const Vec3 crowAt = camera->WorldToScreenPoint(crow->transform.Position() + Vec3(0.0f, kCrowMiddleHeight, 0.0f));
  if (crowAt.z <= 0.0f || !autoplay::InsideScreen(engine, Vec2(crowAt))) return TowardArrow(chase);
  // The stream where it passes the crow: the shells that look as far off (as small) as the crow does;
  // before any has come that far, the farthest of the stream.
  Vec2 near(0.0f), farthest(0.0f);
  int seen = 0;
  float farDepth = 0.0f;
  for (const SceneObject* shell : engine.FindAllWithTag("PoopProj")) {
    const Vec3 p = camera->WorldToScreenPoint(shell->transform.Position());
    if (p.z <= 0.0f || !autoplay::InsideScreen(engine, Vec2(p))) continue;
    if (std::abs(p.z - crowAt.z) < kSameDepth) near += Vec2(p), ++seen;
    if (p.z > farDepth && p.z < crowAt.z) farDepth = p.z, farthest = Vec2(p);
  }
  if (seen == 0 && farDepth == 0.0f) return Vec2(0.0f);
  const Vec2 streamAt = seen > 0 ? near / static_cast<float>(seen) : farthest;
  const Vec2 gap = (Vec2(crowAt) - streamAt) / (kFullTiltGap * engine.screenSize.y);
  return glm::clamp(gap, Vec2(-1.0f), Vec2(1.0f));
}

// With the crow out of view: a full tilt the way the HUD's edge arrow points, while it shows.
Vec2 ChaseCrowStrategy::TowardArrow(const ChaseCrow& chase) {
  const SceneObject* pointer = chase.Pointer.Get();
  if (!pointer || !Shown(pointer->Child(0))) return Vec2(0.0f);
  const float angle = glm::radians(pointer->transform.LocalEulerAngles().z);
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace sg
