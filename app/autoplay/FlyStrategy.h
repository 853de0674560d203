// How the autoplayer plays the fly mission: a thumb on the joystick for the whole flight, steering for
// the centre of the next ring ahead (the nearest one still standing in front of the seagull), sideways
// and up or down in proportion to how far off it the seagull is. The balloons stand off the line from
// ring to ring, so a flight from centre to centre passes them. On an attempt it is told to lose, it flies
// wide of the first ring and then on through the rest, so the end ring finds one ring missing.
//
// As a beginner it sees the screen only: the nearest ring showing (the largest on the screen) and the
// seagull's own picture, and tilts the stick to bring the seagull's picture onto the ring's middle, the
// offset read in ring sizes, so that a ring far off asks for as much as a near one.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class FlyGame;

class FlyStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  Vec2 Steer(Engine& engine, const FlyGame& fly);
  Vec2 SteerSeen(Engine& engine, const FlyGame& fly);

  autoplay::DeliberateMiss miss_;  // each grab of the stick starts an attempt
  Handle<SceneObject> skipped_;    // the ring flown wide of on an attempt thrown away
  autoplay::FrameRest start_;      // the first frame with the flight running is sat out
  double runningSince_ = -1.0;     // unscaled time the flight was first seen running
  autoplay::StickHold thumb_;      // on the joystick while the seagull flies
  Vec2 lastOff_{0.0f};             // the beginner's last offset seen, ring halves in metres
  bool hasLast_ = false;
};

}  // namespace sg
