// How the autoplayer plays the poop mission: it taps when the tap prompt shows, pushes the plunger in
// bursts without exhausting the gauge, and steers the falling poop with the joystick toward the target
// (away from everyone, on a fall it is told to miss). A clumsy player taps only once the prompt has been
// up for a while and steers by what the screen shows: the stick pushed from the landing mark toward the
// marked person (or the edge arrow pointing at it) as they are drawn.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class Joystick;
class PoopGame;

class PoopStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  void Tap(AutoplayContext& context, PoopGame& poop);
  void TapLate(AutoplayContext& context, PoopGame& poop);
  void Push(AutoplayContext& context, PoopGame& poop);
  void Steer(AutoplayContext& context, PoopGame& poop, Joystick& stick);
  void SteerBySight(AutoplayContext& context, PoopGame& poop, Joystick& stick);
  bool GoalOnScreen(AutoplayContext& context, PoopGame& poop, Vec2& goal) const;

  int cooldown_ = 0;               // frames before the next tap
  double promptSince_ = -1.0;      // game time the prompt came up; -1 while it is down
  bool resting_ = false;           // letting the push gauge drain
  autoplay::DeliberateMiss miss_;  // each fall is an attempt
  autoplay::StickHold thumb_;      // on the joystick while the poop falls
};

}  // namespace sg
