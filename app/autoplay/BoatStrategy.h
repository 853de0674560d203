// How the autoplayer plays the boat mission: a finger slid left or right from the middle of the screen,
// aiming the boat at the nearest boat not yet rammed. The slide is worked out from the heading the boat
// had when the finger went down (rotCoef degrees a pixel, as the game steers); when the aim lies further
// round than the screen is wide, the finger is lifted and put down again. A bomb near the way there pulls
// the aim off to its far side. On an attempt it is told to lose, it aims at the nearest bomb instead.
//
// As a beginner it sees the screen only: the boats still afloat with their sailor aboard where they show,
// the bombs where they show, and the yellow pointer above the bow when no boat is in view. It keeps its
// finger down and edges it toward the side the boat it goes for shows on (the nearer the boat's picture to
// the screen's edge, the faster), and lifts it to start again from the middle near the screen's edge.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/math/MathTypes.h"

namespace sg {

class BoatGame;
class SceneObject;

class BoatStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  // The heading to aim at, degrees; false when there is nothing left to aim at.
  bool AimHeading(Engine& engine, const SceneObject& boat, float& heading) const;
  void PlayAsBeginner(AutoplayContext& context);
  // How far round to turn, degrees (right positive), as the screen shows it; false: nothing to go by.
  bool TurnSeen(Engine& engine, const SceneObject& boat, float& turn) const;

  autoplay::DeliberateMiss miss_;
  autoplay::FrameRest start_;  // the first frame with the boat running is sat out
  bool down_ = false;          // the finger is on the screen, slid from pressX_
  float pressHeading_ = 0.0f;  // the boat's heading when the finger went down
  Vec2 press_{0.0f};
  float fingerX_ = 0.0f;  // where the beginner's finger was last told to be
};

}  // namespace sg
