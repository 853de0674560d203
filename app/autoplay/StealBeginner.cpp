#include "app/autoplay/StealBeginner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"

namespace sg {
namespace {

constexpr float kStep = 0.05f;          // seconds of walking between two thought places
constexpr float kBirdRadius = 0.35f;    // half the bird as it shows, and a little more
constexpr float kAngleMargin = 10.0f;   // degrees kept clear of a cone's edge: the eye is not exact
constexpr float kForget = 2.5f;         // seconds a cone out of view is still minded
constexpr float kRateMemory = 1.5f;     // seconds over which a fast turn seen fades from memory by half
constexpr float kRateCaution = 1.5f;    // a cone may turn this much faster than it has been seen turning
constexpr float kSlowestGuess = 60.0f;  // degrees a second a cone is always thought able to turn

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

// Whether any part of the cone shows: its point at the person, its middle, its rim's two corners.
bool ConeOnScreen(Engine& engine, Vec3 apex, Vec3 middle, float halfWidth) {
  const Vec3 along = middle - apex;
  const Vec3 rim = apex + 2.0f * along;
  const Vec3 side = glm::normalize(Vec3(along.z, 0.0f, -along.x) + Vec3(1e-6f)) * halfWidth;
  Vec2 seen;
  for (Vec3 p : {apex, middle, rim + side, rim - side})
    if (autoplay::SeenOnScreen(engine, p, seen)) return true;
  return false;
}

void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
  if (o.tag == "RedView") out.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}

// The segment of the drawn path the bird is on: the index of the point it walks to.
size_t NextPoint(const std::vector<Vec3>& line, Vec3 at) {
  size_t best = 1;
  float bestDistance = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], b = line[i + 1], ab = b - a;
    const float u = std::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    const float d = Flat(at, a + u * ab);
    if (d <= bestDistance + 1e-3f && !(u >= 1.0f && d > bestDistance - 1e-3f)) bestDistance = d, best = i + 1;
  }
  return best;
}

}  // namespace

void StealBeginner::LookAtCones(Engine& engine, const SceneObject& variant, double now) {
  std::vector<const SceneObject*> views;
  Collect(variant, views);
  for (const SceneObject* view : views) {
    const auto* mesh = view->GetComponent<MeshRenderer>();
    const SceneObject* person = view->Parent() ? view->Parent()->Parent() : nullptr;
    if (!mesh || !person || !autoplay::Shown(view)) continue;
    const Vec3 scale = view->transform.LossyScale();
    const float length = mesh->meshSize.y * scale.y, halfWidth = 0.5f * mesh->meshSize.x * scale.x;
    if (!ConeOnScreen(engine, person->transform.Position(), view->transform.Position(), halfWidth)) continue;
    Cone& cone = cones_[autoplay::ObjectKey(*view)];
    const float yaw = BearingOf(view->transform.Position() - person->transform.Position());
    if (cone.seenAt > 0.0 && now > cone.seenAt) {
      const float turned = DeltaAngle(cone.yaw, yaw);
      const float dt = static_cast<float>(now - cone.seenAt);
      if (std::fabs(turned) > 0.2f) cone.turning = turned > 0.0f ? 1 : -1;
      cone.rate = std::max(std::fabs(turned) / dt, cone.rate * std::exp2(-dt / kRateMemory));
    }
    cone.apex = person->transform.Position();
    cone.yaw = yaw;
    cone.length = std::hypot(length, halfWidth);
    cone.halfAngle = glm::degrees(std::atan2(halfWidth, length));
    cone.seenAt = now;
  }
}

void StealBeginner::MeasureSpeed(const SceneObject& seagull, double now, bool held) {
  const Vec3 at = seagull.transform.Position();
  if (held && lastSeen_ >= 0.0 && now > lastSeen_) {
    const float v = Flat(at, lastAt_) / static_cast<float>(now - lastSeen_);
    if (v > 0.5f) speed_ = 0.8f * speed_ + 0.2f * v;
  }
  lastAt_ = at;
  lastSeen_ = now;
}

std::vector<Vec3> StealBeginner::WalkAhead(const SceneObject& variant, Vec3 from) const {
  std::vector<Vec3> ahead;
  const SceneObject* path = variant.FindChild("Path");
  const auto* line = path ? path->GetComponent<LineRenderer>() : nullptr;
  const std::vector<Vec3> points = line ? line->WorldPositions() : std::vector<Vec3>{};
  if (points.size() < 2) return ahead;
  size_t next = NextPoint(points, from);
  Vec3 p = from;
  const float step = speed_ * kStep;
  for (float t = kStep; t <= kHorizon; t += kStep) {
    float left = step;
    while (left > 0.0f) {
      const Vec3 to = points[next % points.size()];
      const float d = Flat(p, to);
      if (d > left) {
        p += (to - p) * (left / d);
        break;
      }
      p = to, left -= d, next = (next + 1) % points.size();
    }
    ahead.push_back(p);
  }
  return ahead;
}

bool StealBeginner::CouldSee(const Cone& cone, Vec3 p, double when) const {
  const float distance = Flat(p, cone.apex);
  if (distance > cone.length + kBirdRadius) return false;
  if (distance < kBirdRadius) return true;
  const float half = cone.halfAngle + glm::degrees(std::asin(kBirdRadius / distance)) + kAngleMargin;
  const float rate = std::clamp(kRateCaution * cone.rate, kSlowestGuess, kFastestTurn);
  const float sweep = rate * static_cast<float>(std::max(0.0, when - cone.seenAt));
  const float toward = DeltaAngle(cone.yaw, BearingOf(p - cone.apex));
  if (cone.turning == 0) return std::fabs(toward) <= sweep + half;
  float turn = std::fmod(toward * static_cast<float>(cone.turning) + 360.0f, 360.0f);
  return turn <= sweep + half || turn >= 360.0f - half;
}

bool StealBeginner::InReach(Vec3 p) const {
  for (const auto& [key, cone] : cones_)
    if (Flat(p, cone.apex) <= cone.length + kBirdRadius) return true;
  return false;
}

float StealBeginner::TimeToReach(const std::vector<Vec3>& ahead) const {
  for (size_t k = 0; k < ahead.size(); ++k)
    if (InReach(ahead[k])) return static_cast<float>(k + 1) * kStep;
  return kHorizon;
}

// Walks the crossing in thought: clear once the bird is through every reach it enters, or while it is
// still far enough from the next one to decide again later.
bool StealBeginner::ClearCrossing(const std::vector<Vec3>& ahead, double now, float delay) const {
  bool entered = false;
  for (size_t k = 0; k < ahead.size(); ++k) {
    const float walked = static_cast<float>(k + 1) * kStep;
    const bool inReach = InReach(ahead[k]);
    if (!inReach && (entered || walked >= kDecide)) return true;
    entered = entered || inReach;
    for (const auto& [key, cone] : cones_)
      if (CouldSee(cone, ahead[k], now + delay + walked)) return false;
  }
  return true;
}

void StealBeginner::Play(Engine& engine, Finger& finger, const SceneObject& variant, const SceneObject& seagull) {
  const double now = engine.time.unscaledTime;
  LookAtCones(engine, variant, now);
  std::erase_if(cones_, [&](const auto& entry) { return now - entry.second.seenAt > kForget; });
  const bool held = finger.Down();
  MeasureSpeed(seagull, now, held);
  const Vec3 at = seagull.transform.Position();
  bool hold = true;
  if (!InReach(at)) {
    const std::vector<Vec3> ahead = WalkAhead(variant, at);
    const float toReach = TimeToReach(ahead);
    if (held)
      hold = toReach > kDecide || ClearCrossing(ahead, now, 0.0f);
    else
      hold = toReach > kDecide + kLateHand || ClearCrossing(ahead, now, kLateHand);
  }
  if (hold && !held)
    finger.Press(autoplay::ScreenSpot(engine, {0.5f, 0.4f}));
  else if (!hold && held)
    finger.Release();
}

}  // namespace sg
