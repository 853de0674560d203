// How the autoplayer plays the drink mission: a thumb held on the middle of the screen drinks, and it is
// lifted whenever the person at the bar looks, or is about to: when the text above them shows "?" (their
// cue that they are about to look) or "!", when their red view points within reach of the seagull, or
// when they are turning toward it and would get there within a few frames. It reads the person's turn from
// the view volume the screen shows, frame to frame. On an attempt it is told to lose, it waits until the
// person looks at the seagull and then drinks in front of them.
#pragma once

#include "app/autoplay/MissionStrategy.h"

namespace sg {

class DrinkStrategy : public MissionStrategy {
 public:
  static constexpr float kMargin = 25.0f;     // degrees kept between the view's edge and the seagull
  static constexpr float kLookAhead = 0.3f;   // seconds of a turn toward the seagull it gets out of the way of
  static constexpr float kBeginnersMargin = 35.0f;   // the same for a beginner, whose thumb lifts late
  static constexpr float kBeginnersLookAhead = 1.0f;
  static constexpr double kCueFor = 1.5;      // seconds a "?" keeps the thumb up, should the look not come

  void Play(AutoplayContext& context) override;

 private:
  bool decided_ = false;  // whether this attempt is thrown away has been decided
  bool missing_ = false;  // this attempt is thrown away on purpose
  bool seen_ = false;     // the view's yaw was read a frame ago
  float lastYaw_ = 0.0f;  // degrees
  double cueAt_ = -1.0;   // game time the "?" was first seen; -1 while none shows
};

}  // namespace sg
