// How the autoplayer plays the escape mission: the seagull walks by itself, and the thumb taps the tap
// area of the nearest pursuer still running at it once it has come within a few steps of the seagull,
// where the screen shows it, as a quick player would. A knocked-out pursuer stands still, so it waits
// until it runs again. On an attempt it is told to lose, it taps nobody.
#pragma once

#include <cstdint>
#include <map>

#include "app/autoplay/MissionStrategy.h"
#include "engine/math/MathTypes.h"

namespace sg {

class EscapeStrategy : public MissionStrategy {
 public:
  static constexpr float kTapDistance = 3.5f;  // how near a running pursuer may come before it is tapped

  void Play(AutoplayContext& context) override;

 private:
  bool decided_ = false;  // whether this attempt is thrown away has been decided
  bool missing_ = false;  // this attempt is thrown away on purpose
  int wait_ = 0;          // frames before the next tap
  std::map<uint64_t, Vec3> seen_;  // each pursuer's place a frame ago, by object
};

}  // namespace sg
