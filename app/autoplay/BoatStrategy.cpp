#include "app/autoplay/BoatStrategy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "game/missions/boat/BoatGame.h"

namespace sg {
namespace {

constexpr float kDegreesPerPixel = 0.2f;  // the game's rotCoef
constexpr float kToDegrees = 57.29578f;
// Where the finger goes down: the middle of the screen, above the joystick's picture.
constexpr Vec2 kPressSpot{0.5f, 0.6f};
// A bomb closer than this to the way to the target (metres) pulls the aim away from it.
constexpr float kBombClearance = 3.0f;
constexpr float kBombDodge = 25.0f;  // degrees

float Bearing(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * kToDegrees; }

// The distance from `p` to the segment a..b, in the water's plane.
float DistanceToWay(Vec3 a, Vec3 b, Vec3 p) {
  const Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  const float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(ap - t * ab);
}

// The nearest object tagged `tag` that can still be touched (its collider on).
SceneObject* Nearest(Engine& engine, const char* tag, Vec3 from) {
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (SceneObject* o : engine.FindAllWithTag(tag)) {
    const auto* collider = o->GetComponent<Collider>();
    if (o->IsDestroyPending() || !collider || !collider->Enabled()) continue;
    const float d = glm::distance(o->transform.Position(), from);
    if (d < bestDistance) bestDistance = d, best = o;
  }
  return best;
}

}  // namespace

void BoatStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  BoatGame* game = OnSeagull<BoatGame>(engine);
  SceneObject* boat = engine.Find("Boat");
  float aim = 0.0f;
  // NOTE: not in the frame of the start press: the tap's release is still pending then.
  const bool running = game && boat && game->IsStart() && game->CanControl() && !context.clumsy;
  if (!running || ++runningFrames_ < 2 || !AimHeading(engine, *boat, aim)) {
    if (down_) context.finger.Release();
    down_ = false;
    return;
  }
  if (!decided_) {
    decided_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
    AimHeading(engine, *boat, aim);
  }
  const float heading = boat->transform.EulerAngles().y;
  const Vec2 screen = engine.screenSize;
  if (!down_) {
    if (context.finger.Down()) return;  // the last lift needs a frame of its own
    press_ = screen * kPressSpot;
    pressHeading_ = heading;
    context.finger.Press(press_);
    down_ = true;
    return;
  }
  const float slide = DeltaAngle(pressHeading_, aim) / kDegreesPerPixel;
  const float x = press_.x + slide;
  if (x < 0.0f || x > screen.x) {
    context.finger.Release();  // the aim lies beyond the screen's edge: start a new slide from here
    down_ = false;
    return;
  }
  context.finger.MoveTo({x, press_.y});
}

bool BoatStrategy::AimHeading(Engine& engine, const SceneObject& boat, float& heading) const {
  const Vec3 at = boat.transform.Position();
  SceneObject* target = Nearest(engine, missing_ ? "Bomb" : "Boats", at);
  if (!target) return false;
  const Vec3 goal = target->transform.Position();
  heading = Bearing(at, goal);
  if (missing_) return true;
  for (SceneObject* bomb : engine.FindAllWithTag("Bomb")) {
    const Vec3 b = bomb->transform.Position();
    if (glm::distance(b, at) > glm::distance(goal, at) + kBombClearance) continue;
    if (DistanceToWay(at, goal, b) > kBombClearance) continue;
    heading += DeltaAngle(Bearing(at, b), heading) >= 0.0f ? kBombDodge : -kBombDodge;
  }
  return true;
}

}  // namespace sg
