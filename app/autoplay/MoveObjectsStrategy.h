// How the autoplayer plays the move-objects mission: it reads the day's path (the waypoints of the
// variant's first child) and the obstacles standing in the variant (tagged "ObjectToMove"), and drags
// each, one after the other, to the end of its slide that lies farther from the path, steering the finger
// until the screen shows the obstacle there or it stops moving (something blocks it). Obstacles already
// clear of the path are left alone. The mission cannot be lost, so there is nothing to throw away.
// The beginner goes by the screen (PlayByEye): the drawn path, the obstacles where they show and their
// highlight while held, and whether the seagull's picture moves; stuck, it pushes further, then RESTARTs
// (counted in the context's restarts).
#pragma once

#include <vector>

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class MoveObjectsGame;

class MoveObjectsStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  void PickObstacle(AutoplayContext& context);
  void Steer(AutoplayContext& context);
  void PlayByEye(AutoplayContext& context, const MoveObjectsGame& mission);
  void WatchSeagull(Engine& engine, const MoveObjectsGame& mission, double now);
  bool PressObstacle(AutoplayContext& context, const std::vector<Vec2>& line, bool further);
  void Push(AutoplayContext& context, const std::vector<Vec2>& line);
  void LetGo(AutoplayContext& context);

  Handle<SceneObject> held_;  // the obstacle being moved
  Vec3 goal_{0.0f};           // where it goes
  Vec2 finger_{0.0f};
  Vec3 last_{0.0f};                        // its position a frame ago
  int still_ = 0;                          // frames it has not moved
  int frames_ = 0;                         // frames since the press
  autoplay::FrameRest rest_;               // before the first press and between a release and the next
  double waitUntil_ = 0.0;                 // the beginner: unscaled time of the next look
  int strokes_ = 0;                        // the beginner: strokes of the present hold
  bool pushingFurther_ = false;            // the beginner: the hold pushes an obstacle that shows clear already
  int further_ = 0;                        // the beginner: such pushes this attempt
  Vec2 seagullSeen_{0.0f};                 // the beginner: where the seagull showed when it last moved
  double standingSince_ = -1.0;            // the beginner: since when it has shown there
  std::vector<Handle<SceneObject>> done_;  // obstacles moved, or given up on
};

}  // namespace sg
