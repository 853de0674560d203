// How the autoplayer plays the steal mission: a thumb held on the middle of the screen walks the seagull,
// and it is lifted whenever the path ahead could be seen before the seagull is through it.
//
// It reads what the screen shows: the path drawn on the ground, the people and their red view volumes. A
// person turns one way only (the volume shows which), never faster than LookAround's 150 degrees a second,
// so a volume can only sweep the angles ahead of it, at most that fast. Each frame it walks the seagull's
// path ahead in thought (the mission's own reach rule, at its speed) until it is clear of every person's
// reach, and holds only if no volume could turn onto any of those points by the time the seagull gets
// there. The seagull thus waits at the edge of a person's reach until the look has just swept past, then
// crosses. Once inside a person's reach it never stops there: standing still in reach is how a look
// catches you.
// On an attempt it is told to lose, it walks to where the path comes nearest the first person, stops there
// and waits to be seen. As a beginner (context.clumsy) it plays StealBeginner instead, from the screen.
#pragma once

#include <vector>

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StealBeginner.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/math/MathTypes.h"

namespace sg {

class MoveOnPathScript;
class SceneObject;

class StealStrategy : public MissionStrategy {
 public:
  static constexpr float kFastestTurn = 150.0f;  // degrees a second: LookAround's largest turn in its 1 s glide
  static constexpr float kHorizon = 4.0f;        // seconds of path looked ahead at most

  void Play(AutoplayContext& context) override;

  // A person's view volume as the screen shows it: the person's place, where it looks, how far and how
  // wide it sees, and which way it turns.
  struct Look {
    Vec3 apex{0.0f};
    float yaw = 0.0f;        // degrees, where the volume points
    float length = 0.0f;     // from the person to the volume's rim, at its widest
    float halfAngle = 0.0f;  // degrees
    bool clockwise = false;
  };

 private:
  bool SafeToWalk(const MoveOnPathScript& steal, const std::vector<Look>& looks) const;
  bool MissHold(const std::vector<Look>& looks, Vec3 at);
  void PlayAsBeginner(AutoplayContext& context);

  StealBeginner beginner_;
  autoplay::DeliberateMiss miss_;
  bool standing_ = false;     // the thrown-away attempt waits where it is to be seen
  float lastNearest_ = 1e9f;  // the seagull's distance to the nearest person, a frame ago
};

}  // namespace sg
