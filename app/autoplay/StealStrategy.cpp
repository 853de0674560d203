#include "app/autoplay/StealStrategy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/MeshCollider.h"
#include "game/missions/common/WaypointPath.h"
#include "game/missions/steal/MoveOnPathScript.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

constexpr float kSeagullRadius = 0.3f;     // half the seagull's box, corner to corner, and a little more
constexpr float kAngleMargin = 6.0f;       // degrees kept clear of a volume's edge
constexpr float kStep = 1.0f / 60.0f;      // the thought walk's step, one frame
constexpr float kApproach = 3.0f * kStep;  // a stop comes a frame late: the next frames must stay out of reach

// Degrees a volume pointing at `from` must turn its way to point at `to`, in [0, 360).
float TurnNeeded(float from, float to, bool clockwise) {
  float d = std::fmod(clockwise ? from - to : to - from, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

// The view volumes of the day's variant: every "RedView" under the people who have not caught anyone.
std::vector<StealStrategy::Look> Looks(const SceneObject* variant) {
  std::vector<StealStrategy::Look> looks;
  std::vector<const SceneObject*> stack{variant};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
    const auto* volume = o->tag == "RedView" ? o->GetComponent<MeshCollider>() : nullptr;
    const SceneObject* group = volume && o->Parent() ? o->Parent()->Parent() : nullptr;
    const auto* person = group ? group->GetComponent<PeopleScript>() : nullptr;
    if (!person || !autoplay::Shown(o)) continue;
    const Vec3 scale = o->transform.LossyScale();
    const float length = volume->meshSize.y * scale.y, halfWidth = 0.5f * volume->meshSize.x * scale.x;
    StealStrategy::Look look;
    look.apex = group->transform.Position();
    look.yaw = BearingOf(o->transform.Position() - look.apex);
    look.length = std::hypot(length, halfWidth);
    look.halfAngle = glm::degrees(std::atan2(halfWidth, length));
    look.clockwise = person->clockwise;
    looks.push_back(look);
  }
  return looks;
}

// Whether `look` could be on the seagull at `p`, `t` seconds from now.
bool CouldSee(const StealStrategy::Look& look, Vec3 p, float t) {
  Vec3 offset = p - look.apex;
  offset.y = 0.0f;
  const float distance = glm::length(offset);
  if (distance > look.length + kSeagullRadius) return false;
  if (distance < kSeagullRadius) return true;
  const float half = look.halfAngle + glm::degrees(std::asin(kSeagullRadius / distance)) + kAngleMargin;
  const float turn = TurnNeeded(look.yaw, BearingOf(offset), look.clockwise);
  return turn <= StealStrategy::kFastestTurn * t + half || turn >= 360.0f - half;
}

// One frame of the mission's walk: toward waypoint `id`, taking the next within the reach distance.
void WalkOneFrame(const MoveOnPathScript& steal, const WaypointPath& path, Vec3& p, int& id) {
  const Vec3 waypoint = path.Point(id);
  const float d = glm::length(waypoint - p);
  p = MoveTowards(p, waypoint, steal.speed * kStep);
  if (d <= steal.reachDistance) id = (id + 1) % path.Count();
}

bool InReach(const std::vector<StealStrategy::Look>& looks, Vec3 p) {
  for (const auto& look : looks)
    if (glm::length(Vec3(p.x - look.apex.x, 0.0f, p.z - look.apex.z)) <= look.length + kSeagullRadius) return true;
  return false;
}

}  // namespace

// Walks the path ahead in thought, as MoveOnPathScript walks it, until it has crossed a person's reach
// and come out again (or the horizon ends): safe when no look could be on any point of it in time.
bool StealStrategy::SafeToWalk(const MoveOnPathScript& steal, const std::vector<Look>& looks) const {
  const WaypointPath* path = steal.PathToFollow.Get();
  if (!path || path->Count() == 0) return false;
  Vec3 p = steal.Object().transform.Position();
  int id = steal.CurrentWayPointID;
  bool entered = false;
  for (float t = 0.0f; t < kHorizon; t += kStep) {
    WalkOneFrame(steal, *path, p, id);
    const bool inReach = InReach(looks, p);
    // Still on the way to the next reach, it can stop in time later.
    if (!entered && !inReach && t >= kApproach) return true;
    if (entered && !inReach) return true;
    entered = entered || inReach;
    for (const Look& look : looks)
      if (CouldSee(look, p, t + kStep)) return false;
  }
  return true;
}

// Walks on until the seagull is as near a person as the path comes, then stands there for good.
bool StealStrategy::MissHold(const std::vector<Look>& looks, Vec3 at) {
  float nearest = 1e9f;
  for (const Look& look : looks)
    nearest = std::min(nearest, glm::length(Vec3(at.x - look.apex.x, 0.0f, at.z - look.apex.z)));
  if (InReach(looks, at) && nearest >= lastNearest_) standing_ = true;
  lastNearest_ = nearest;
  return !standing_;
}

// The beginner plays while the sneak's RESTART shows; the course and the bird are what the screen shows.
void StealStrategy::PlayAsBeginner(AutoplayContext& context) {
  Engine& engine = context.engine;
  const SceneObject* canvas = engine.Find("Canvas");
  const SceneObject* restart = canvas ? canvas->FindByPath("StealHud/Restart") : nullptr;
  SceneObject* seagull = autoplay::Player(engine);
  const auto* steal = seagull ? seagull->GetComponent<MoveOnPathScript>() : nullptr;
  const SceneObject* variant = steal ? autoplay::DayVariant(engine, steal->StealGame.Get()) : nullptr;
  if (!variant || !autoplay::Shown(restart)) return autoplay::LiftFinger(context.finger);
  beginner_.Play(engine, context.finger, *variant, *seagull);
}

void StealStrategy::Play(AutoplayContext& context) {
  if (context.clumsy) return PlayAsBeginner(context);
  Engine& engine = context.engine;
  SceneObject* seagull = autoplay::Player(engine);
  auto* steal = seagull ? seagull->GetComponent<MoveOnPathScript>() : nullptr;
  SceneObject* variant = steal ? autoplay::DayVariant(engine, steal->StealGame.Get()) : nullptr;
  if (!variant || !steal->isStart) return autoplay::LiftFinger(context.finger);
  const bool missing = miss_.Decide(context);
  const std::vector<Look> looks = Looks(variant);
  const Vec3 at = seagull->transform.Position();
  bool hold = InReach(looks, at) || SafeToWalk(*steal, looks);
  if (missing) hold = MissHold(looks, at);
  autoplay::HoldScreen(engine, context.finger, hold);
}

}  // namespace sg
