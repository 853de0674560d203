// How the autoplayer plays the escape mission: the seagull walks by itself, and the thumb taps the tap
// area of the nearest pursuer still running at it once it has come within a few steps of the seagull,
// where the screen shows it, as a quick player would. A knocked-out pursuer stands still, so it waits
// until it runs again. On an attempt it is told to lose, it taps nobody.
// As a beginner (context.clumsy) it watches the pursuers on the screen only, taps the one closing in on
// the bird that is nearest it there, aiming where it will be when the late tap lands, and taps at most
// a few times a second.
#pragma once

#include <cstdint>
#include <map>

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/math/MathTypes.h"

namespace sg {
class SceneObject;
}

namespace sg {

class EscapeStrategy : public MissionStrategy {
 public:
  static constexpr float kTapDistance = 3.5f;  // how near a running pursuer may come before it is tapped

  void Play(AutoplayContext& context) override;

 private:
  // A pursuer's tap area as the beginner has seen it: where on the screen, moving how fast (pixels per
  // second), how far from the bird there, and when.
  struct Track {
    Vec2 screen{0.0f};
    Vec2 velocity{0.0f};
    float gap = 0.0f;
    double at = -1.0;
  };
  void PlayAsBeginner(AutoplayContext& context, const SceneObject& seagull, const SceneObject& pursuers);

  std::map<uint64_t, Track> tracks_;  // by object
  double nextTap_ = 0.0;              // the beginner's next tap comes no sooner (unscaled seconds)
  autoplay::DeliberateMiss miss_;
  int wait_ = 0;                   // frames before the next tap
  std::map<uint64_t, Vec3> seen_;  // each pursuer's place a frame ago, by object
};

}  // namespace sg
