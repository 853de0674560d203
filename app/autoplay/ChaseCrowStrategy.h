// How the autoplayer plays the crow chase: a thumb on the joystick for the whole chase, steering so that
// the stream of shells, as it is seen to fly, meets the crow. It compares the direction, from the seagull,
// of the shells that have flown about as far as the crow with the crow's own direction, and tilts the
// stick against the difference (sideways and up or down), as a player walks a hose's jet onto a target.
// NOTE: it watches the shells rather than pointing the seagull at the crow: the launchers' shots turn
// twice as far as the seagull does (the launch rule counts the rotation twice), so a seagull facing the
// crow shoots past it. On an attempt it is told to lose, it dives to skim the sea and lets the crow fly
// its route to the end.
//
// The beginner (clumsy) plays by eye, with a thumb whose every move lands late: they look at the gap on
// the screen between the crow and the stream of shells where it passes the crow (the shells that look as
// small as the crow, as far off), and tilt the stick to close it (up when the crow shows above the
// stream, and so on); with the crow out of view they tilt toward the HUD's edge arrow until it shows.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class ChaseCrow;

class ChaseCrowStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  // The tilt that walks the stream onto the crow.
  Vec2 Aim(Engine& engine, const ChaseCrow& chase) const;
  // The beginner's tilt, from the screen alone.
  Vec2 AimByEye(Engine& engine, const ChaseCrow& chase) const;
  static Vec2 TowardArrow(const ChaseCrow& chase);

  autoplay::DeliberateMiss miss_;  // each grab of the stick starts an attempt
  autoplay::FrameRest start_;      // the first frame with the chase running is sat out
  double grabbedAt_ = 0.0;         // unscaled seconds when the thumb was last put down
  autoplay::StickHold thumb_;      // on the joystick while the chase runs
};

}  // namespace sg
