#include "app/autoplay/MoveObjectsStrategy.h"

#include <algorithm>
#include <limits>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/PointerDrag.h"
#include "game/missions/common/WaypointPath.h"
#include "game/missions/move_objects/MoveObjectsGame.h"
#include "game/missions/move_objects/ObjectMover.h"

namespace sg {
namespace {

constexpr float kClearance = 0.7f;      // an obstacle this far from the path is out of the way, metres
constexpr float kEndInset = 0.1f;       // aim a little inside the end of the slide
constexpr float kStridePixels = 45.0f;  // the finger's longest move in a frame
constexpr float kArrivedPixels = 6.0f;
constexpr int kStillFrames = 12;  // an obstacle that has not moved for this long is blocked
constexpr int kGiveUpFrames = 300;
constexpr int kRestFrames = 3;
// The beginner: a look after each stroke, strokes of this share of the clearance, this many each way.
constexpr double kLookTime = 0.1;
constexpr float kStrokeShare = 0.8f;
constexpr int kStrokesEachWay = 4;
// A seagull whose picture moves less than this in this long is standing; so many pushes further, then RESTART.
constexpr float kWalkedPixels = 4.0f;
constexpr double kStandingSeconds = 4.0;
constexpr int kFurtherPushes = 2;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

// How far a point is from the walked path, on the ground.
float DistanceToPath(const WaypointPath& path, Vec3 point) {
  float best = std::numeric_limits<float>::max();
  const Vec2 p(point.x, point.z);
  for (int i = 0; i + 1 < path.Count(); ++i) {
    const Vec3 a = path.Point(i), b = path.Point(i + 1);
    best = std::min(best, DistanceToSegment(p, {a.x, a.z}, {b.x, b.z}));
  }
  return best;
}

// The end of the obstacle's slide that lies farther from the path.
Vec3 FartherEnd(const WaypointPath& path, const SceneObject& obstacle, const ObjectMover& mover) {
  Vec3 low = obstacle.transform.Position(), high = low;
  float& lowAxis = mover.hor ? low.x : low.z;
  float& highAxis = mover.hor ? high.x : high.z;
  lowAxis = mover.Min() + kEndInset;
  highAxis = mover.Max() - kEndInset;
  return DistanceToPath(path, low) >= DistanceToPath(path, high) ? low : high;
}

// The path as the screen shows it: the drawn line's points, projected.
std::vector<Vec2> DrawnPath(Engine& engine, const MoveObjectsGame& mission) {
  std::vector<Vec2> line;
  const WaypointPath* path = mission.PathToFollow.Get();
  const LineRenderer* drawn = path ? path->Object().GetComponent<LineRenderer>() : nullptr;
  if (!drawn || !autoplay::Shown(&drawn->Object())) return line;
  for (const Vec3 p : drawn->WorldPositions()) {
    Vec2 at;
    if (autoplay::WorldToScreen(engine, p, at)) line.push_back(at);
  }
  return line;
}

// The nearest point of the drawn line to a screen point.
Vec2 NearestOnLine(const std::vector<Vec2>& line, Vec2 p) {
  Vec2 best = line.empty() ? p : line.front();
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec2 ab = line[i + 1] - line[i];
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - line[i], ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 q = line[i] + t * ab;
    if (glm::distance(p, q) < glm::distance(p, best)) best = q;
  }
  return best;
}

// How far, in pixels, an obstacle must show from the line to be out of the seagull's way.
float ClearPixels(Engine& engine, const SceneObject& obstacle) {
  Vec2 a, b;
  const Vec3 at = obstacle.transform.Position();
  if (!autoplay::WorldToScreen(engine, at, a) || !autoplay::WorldToScreen(engine, at + Vec3(kClearance, 0.0f, 0.0f), b))
    return 0.0f;
  return glm::distance(a, b);
}

}  // namespace

// The beginner: an obstacle that shows on the drawn path is pressed where it shows and, once it lights up
// as held, pushed in strokes away from the line, a look after each; one that will not go that way is
// pushed the other way. A seagull that stands for a while with nothing showing on its line has something
// beside it still in the way: the obstacle showing nearest it is pushed further off the line, and when
// that does not get it walking either, RESTART.
void MoveObjectsStrategy::PlayByEye(AutoplayContext& context, const MoveObjectsGame& mission) {
  Engine& engine = context.engine;
  const double now = engine.time.unscaledTime;
  if (now < waitUntil_) return;
  WatchSeagull(engine, mission, now);
  const std::vector<Vec2> line = DrawnPath(engine, mission);
  if (held_) {
    Push(context, line);
    return;
  }
  autoplay::LiftFinger(context.finger);
  if (PressObstacle(context, line, false) || now - standingSince_ < kStandingSeconds) return;
  standingSince_ = now;
  if (further_ < kFurtherPushes && PressObstacle(context, line, true)) {
    ++further_;
    return;
  }
  if (autoplay::TapUiAt(context.finger, engine.Find("Canvas"), "MoveObjectsHud/Restart") && context.restarts)
    ++*context.restarts;
}

void MoveObjectsStrategy::WatchSeagull(Engine& engine, const MoveObjectsGame& mission, double now) {
  Vec2 at;
  if (!autoplay::WorldToScreen(engine, mission.Object().transform.Position(), at)) return;
  if (standingSince_ < 0.0 || glm::distance(at, seagullSeen_) > kWalkedPixels) {
    seagullSeen_ = at;
    standingSince_ = now;
  }
}

// Presses an obstacle that shows on the drawn line or, `further`, the one showing nearest the seagull.
bool MoveObjectsStrategy::PressObstacle(AutoplayContext& context, const std::vector<Vec2>& line, bool further) {
  Engine& engine = context.engine;
  SceneObject* pick = nullptr;
  Vec2 pickAt{0.0f};
  float best = std::numeric_limits<float>::max();
  for (SceneObject* o : engine.FindAllWithTag("ObjectToMove")) {
    Vec2 at;
    if (!o->GetComponent<ObjectMover>() || !autoplay::WorldToScreen(engine, o->transform.Position(), at) ||
        !PointerDrag::OnScreen(engine, at))
      continue;
    const float off = glm::distance(at, NearestOnLine(line, at));
    const float rank = further ? glm::distance(at, seagullSeen_) : off;
    if ((further || off < ClearPixels(engine, *o)) && rank < best) {
      pick = o;
      pickAt = at;
      best = rank;
    }
  }
  if (!pick) return false;
  held_ = pick;
  finger_ = pickAt;
  strokes_ = 0;
  pushingFurther_ = further;
  context.finger.Press(pickAt);
  waitUntil_ = engine.time.unscaledTime + autoplay::Beginner::kMaxReaction + kLookTime;
  return true;
}

// A stroke of the held obstacle away from the line; let go once it shows clear (or, pushed further, after
// a full run of strokes), when it is not lit as held, or after the strokes of both ways.
void MoveObjectsStrategy::Push(AutoplayContext& context, const std::vector<Vec2>& line) {
  Engine& engine = context.engine;
  SceneObject* obstacle = held_.Get();
  Vec2 at;
  const bool seen = obstacle && autoplay::WorldToScreen(engine, obstacle->transform.Position(), at);
  const float clear = seen ? ClearPixels(engine, *obstacle) : 0.0f;
  const bool shownClear = seen && glm::distance(at, NearestOnLine(line, at)) >= clear;
  const int strokes = pushingFurther_ ? kStrokesEachWay : 2 * kStrokesEachWay;
  if (!seen || !autoplay::Shown(obstacle->Child(0)) || (shownClear && !pushingFurther_) || ++strokes_ > strokes) {
    LetGo(context);
    return;
  }
  Vec2 away = at - NearestOnLine(line, at);
  if (glm::length(away) < 1.0f) away = {1.0f, 0.0f};
  away = glm::normalize(away) * (strokes_ > kStrokesEachWay ? -1.0f : 1.0f);
  finger_ = glm::clamp(finger_ + away * clear * kStrokeShare, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
  waitUntil_ = engine.time.unscaledTime + autoplay::Beginner::kMaxReaction + kLookTime;
}

void MoveObjectsStrategy::LetGo(AutoplayContext& context) {
  context.finger.Release();
  held_.Reset();
  waitUntil_ = context.engine.time.unscaledTime + autoplay::Beginner::kMaxReaction + kLookTime;
  standingSince_ = waitUntil_;  // a fresh look at the seagull once the obstacle is let go
}

void MoveObjectsStrategy::Play(AutoplayContext& context) {
  const MoveObjectsGame* mission = OnSeagull<MoveObjectsGame>(context.engine);
  if (!mission || !mission->isStart) {
    autoplay::LiftFinger(context.finger);
    held_.Reset();
    return;
  }
  if (rest_.Resting(kRestFrames)) return;
  if (context.clumsy) {
    PlayByEye(context, *mission);
    return;
  }
  if (held_)
    Steer(context);
  else
    PickObstacle(context);
}

void MoveObjectsStrategy::PickObstacle(AutoplayContext& context) {
  Engine& engine = context.engine;
  const MoveObjectsGame* mission = OnSeagull<MoveObjectsGame>(engine);
  const WaypointPath* path = mission->PathToFollow.Get();
  if (!path) return;
  for (SceneObject* obstacle : engine.FindAllWithTag("ObjectToMove")) {
    const ObjectMover* mover = obstacle->GetComponent<ObjectMover>();
    if (!mover || std::find(done_.begin(), done_.end(), Handle<SceneObject>(obstacle)) != done_.end()) continue;
    if (DistanceToPath(*path, obstacle->transform.Position()) >= kClearance) continue;
    Vec2 at;
    if (!autoplay::WorldToScreen(engine, obstacle->transform.Position(), at) || !PointerDrag::OnScreen(engine, at))
      continue;
    goal_ = FartherEnd(*path, *obstacle, *mover);
    finger_ = at;
    last_ = obstacle->transform.Position();
    still_ = frames_ = 0;
    held_ = obstacle;
    done_.push_back(held_);
    context.finger.Press(at);
    return;
  }
}

void MoveObjectsStrategy::Steer(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* obstacle = held_.Get();
  const ObjectMover* mover = obstacle ? obstacle->GetComponent<ObjectMover>() : nullptr;
  Vec2 at, to;
  const bool seen = mover && autoplay::WorldToScreen(engine, obstacle->transform.Position(), at) &&
                    autoplay::WorldToScreen(engine, goal_, to);
  const Vec3 now = seen ? obstacle->transform.Position() : Vec3(0.0f);
  still_ = seen && glm::distance(now, last_) < 1e-4f ? still_ + 1 : 0;
  last_ = now;
  const bool missed = frames_ > 2 && mover && !mover->Held();
  if (!seen || missed || glm::distance(at, to) < kArrivedPixels || still_ > kStillFrames || ++frames_ > kGiveUpFrames) {
    if (missed) done_.pop_back();  // the press took something else: try this one again
    context.finger.Release();
    held_.Reset();
    rest_.Rest(kRestFrames);
    return;
  }
  Vec2 step = to - at;
  if (const float length = glm::length(step); length > kStridePixels) step *= kStridePixels / length;
  finger_ = glm::clamp(finger_ + step, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
}

}  // namespace sg
