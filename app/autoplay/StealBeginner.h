// The steal mission as a beginner plays it (--autoplay-clumsy): from the screen alone, with a hand that
// moves 0.3-0.8 s late.
//
// What it looks at: the red view cones it can see (where each person stands, where the cone points, how
// long and wide it is drawn), which way each has been seen turning, the seagull, the path drawn on the
// ground, and how fast the seagull walks while the finger is down (measured, not read). It plays while the
// sneak's RESTART is on the screen. A cone turns one way (one not seen turning yet may turn either way),
// and about as fast as it has lately been seen turning: a beginner judges by eye, with some caution, and
// can be wrong when a slow cone speeds up.
//
// The rule a beginner can follow with a slow hand: decide well before the next cone's reach, while there is
// still time for a late lift to stop the bird short of it. Walking on is kept only if no cone could swing
// onto any point of the crossing by the time the bird gets there; otherwise the finger lifts, and it goes
// down again only when a crossing that starts one reaction from now, early or late, is clear. Once inside a
// reach the bird never stops there. A cone that leaves the view is minded a few seconds more, where it
// was seen, thought to go on turning since.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class Finger;
class SceneObject;

class StealBeginner {
 public:
  static constexpr float kFastestTurn = 150.0f;       // degrees a second: no cone is thought to turn faster
  static constexpr float kHorizon = 5.0f;             // seconds of path thought ahead
  static constexpr float kLateHand = 0.8f;            // the latest a move of the finger lands, seconds
  static constexpr float kDecide = kLateHand + 0.4f;  // how long before a reach walking on is decided

  // One frame: `variant` is the day's steal course on screen, `seagull` the bird.
  void Play(Engine& engine, Finger& finger, const SceneObject& variant, const SceneObject& seagull);

  struct Cone {
    Vec3 apex{0.0f};
    float yaw = 0.0f;        // degrees, where it points
    float length = 0.0f;     // from the person to its rim, at the widest
    float halfAngle = 0.0f;  // degrees
    int turning = 0;         // +1 yaw growing, -1 shrinking, 0 not seen turning yet
    float rate = 0.0f;       // degrees a second it has lately been seen turning, at the most
    double seenAt = 0.0;     // when it was last on the screen
  };

 private:
  void LookAtCones(Engine& engine, const SceneObject& variant, double now);
  void MeasureSpeed(const SceneObject& seagull, double now, bool held);
  // The bird's places along the drawn path, one a thought step (kStep of walking) apart, from `from`.
  std::vector<Vec3> WalkAhead(const SceneObject& variant, Vec3 from) const;
  // Whether a walk along `ahead` starting `delay` from now crosses every reach before a cone can be there.
  bool ClearCrossing(const std::vector<Vec3>& ahead, double now, float delay) const;
  bool CouldSee(const Cone& cone, Vec3 p, double when) const;
  bool InReach(Vec3 p) const;
  // Seconds of walking (from `ahead`) before the bird enters a reach; kHorizon when it does not.
  float TimeToReach(const std::vector<Vec3>& ahead) const;

  std::map<uint64_t, Cone> cones_;  // every cone seen, by object
  float speed_ = 3.0f;              // the walk, as measured; a cautious guess before that
  Vec3 lastAt_{0.0f};
  double lastSeen_ = -1.0;  // when lastAt_ was taken
};

}  // namespace sg
