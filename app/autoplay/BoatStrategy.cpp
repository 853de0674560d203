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
#include "engine/physics/RigidBody.h"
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

// The beginner's hand: degrees of turn seen become this many pixels of slide a second (the game turns
// the boat rotCoef degrees a pixel), and the finger starts over from the middle beyond this margin.
constexpr float kBeginnerGain = 1.0f;
constexpr float kEdgeMargin = 0.12f;  // of the screen's width
// A picture's horizontal offset from the middle reads as this many degrees per half screen width.
constexpr float kHalfScreenDegrees = 30.0f;
// A bomb showing within this many pixels of the way to the boat, nearer than it, is steered round.
constexpr float kBombRoom = 90.0f;
constexpr float kBombSwerve = 140.0f;  // pixels the aim is moved aside from it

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

// Shown at `out` on the screen, inside it.
bool OnScreen(Engine& engine, const SceneObject& object, Vec2& out) {
  return autoplay::Shown(&object) && autoplay::SeenOnScreen(engine, object.transform.Position(), out);
}

// A boat still to ram, as it looks: afloat, upright, its sailor aboard (a rammed one flies off, and its
// sailor with it).
bool LooksAfloat(const SceneObject& target) {
  const Transform& t = target.transform;
  if (t.Position().y > 1.2f || t.Up().y < 0.9f) return false;
  const SceneObject* crew = target.ChildCount() > 0 ? target.Child(0) : nullptr;
  for (int i = 0; crew && i < crew->ChildCount(); ++i) {
    const SceneObject* sailor = crew->Child(i);
    if (autoplay::Shown(sailor) && sailor->GetComponent<RigidBody>() &&
        glm::distance(sailor->transform.Position(), t.Position()) < 2.0f)
      return true;
  }
  return false;
}

}  // namespace

void BoatStrategy::PlayAsBeginner(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* boat = engine.Find("Boat");
  SceneObject* canvas = engine.Find("Canvas");
  const bool running = boat && autoplay::Shown(canvas ? canvas->FindByPath("BoatHud/RingCount") : nullptr);
  float turn = 0.0f;
  if (!running || start_.Resting(1) || !TurnSeen(engine, *boat, turn)) {
    if (down_) context.finger.Release();
    down_ = false;
    return;
  }
  const Vec2 screen = engine.screenSize;
  if (!down_) {
    if (context.finger.Down()) return;
    press_ = screen * kPressSpot;
    fingerX_ = press_.x;
    context.finger.Press(press_);
    down_ = true;
    return;
  }
  fingerX_ += turn / kDegreesPerPixel * kBeginnerGain * engine.time.unscaledDeltaTime;
  if (fingerX_ < screen.x * kEdgeMargin || fingerX_ > screen.x * (1.0f - kEdgeMargin)) {
    context.finger.Release();
    down_ = false;
    return;
  }
  context.finger.MoveTo({fingerX_, press_.y});
}

bool BoatStrategy::TurnSeen(Engine& engine, const SceneObject& boat, float& turn) const {
  const Vec2 screen = engine.screenSize;
  Vec2 own;
  if (!autoplay::WorldToScreen(engine, boat.transform.Position(), own)) own = {screen.x * 0.5f, 0.0f};
  const SceneObject* goal = nullptr;
  Vec2 aim;
  for (SceneObject* target : engine.FindAllWithTag("Boats")) {
    Vec2 at;
    if (!OnScreen(engine, *target, at) || !LooksAfloat(*target) || (goal && at.y >= aim.y)) continue;
    goal = target;
    aim = at;
  }
  if (goal) {
    for (SceneObject* bomb : engine.FindAllWithTag("Bomb")) {
      Vec2 at;
      if (!OnScreen(engine, *bomb, at) || at.y > aim.y || at.y < own.y) continue;
      const float t = (at.y - own.y) / std::max(aim.y - own.y, 1.0f);
      const float wayX = own.x + (aim.x - own.x) * t;
      if (std::abs(at.x - wayX) < kBombRoom) aim.x += at.x < wayX ? kBombSwerve : -kBombSwerve;
    }
    turn = (aim.x - screen.x * 0.5f) / (screen.x * 0.5f) * kHalfScreenDegrees;
    return true;
  }
  SceneObject* pointer = boat.FindChild(BoatGame::kPointerName);
  Vec2 tail, tip;
  if (!pointer || !autoplay::Shown(pointer) || !autoplay::WorldToScreen(engine, pointer->transform.Position(), tail) ||
      !autoplay::WorldToScreen(engine, pointer->transform.TransformPoint({0, 0, 1}), tip))
    return false;
  turn = std::clamp(std::atan2(tip.x - tail.x, tip.y - tail.y) * kToDegrees, -60.0f, 60.0f);
  return true;
}

void BoatStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  BoatGame* game = OnSeagull<BoatGame>(engine);
  SceneObject* boat = engine.Find("Boat");
  float aim = 0.0f;
  // NOTE: not in the frame of the start press: the tap's release is still pending then.
  if (context.clumsy) {
    PlayAsBeginner(context);
    return;
  }
  const bool running = game && boat && game->IsStart() && game->CanControl();
  if (!running || start_.Resting(1) || !AimHeading(engine, *boat, aim)) {
    if (down_) context.finger.Release();
    down_ = false;
    return;
  }
  if (miss_.Decide(context)) AimHeading(engine, *boat, aim);  // a run thrown away makes for a bomb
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
  SceneObject* target = Nearest(engine, miss_.Missing() ? "Bomb" : "Boats", at);
  if (!target) return false;
  const Vec3 goal = target->transform.Position();
  heading = Bearing(at, goal);
  if (miss_.Missing()) return true;
  for (SceneObject* bomb : engine.FindAllWithTag("Bomb")) {
    const Vec3 b = bomb->transform.Position();
    if (glm::distance(b, at) > glm::distance(goal, at) + kBombClearance) continue;
    if (DistanceToWay(at, goal, b) > kBombClearance) continue;
    heading += DeltaAngle(Bearing(at, b), heading) >= 0.0f ? kBombDodge : -kBombDodge;
  }
  return true;
}

}  // namespace sg
