// How the autoplayer plays the drink mission: a thumb held on the middle of the screen drinks, and it is
// lifted whenever the person at the bar looks, or is about to. On an attempt it is told to lose, it waits
// until the person looks at the seagull and then drinks in front of them.
//
// The expert reads the person's turn from the view volume, frame to frame: the thumb comes up on a "?" (the
// cue that they are about to look) or "!", when the view points within reach of the seagull, or when it
// turns toward it and would get there within a few frames.
//
// The beginner (context.clumsy) plays by the screen alone, its thumb a reaction late: up while the text
// above the person shows "?" or "!", and up while the red view as drawn (its mesh projected through the
// camera) lies near the seagull's picture or closes in on it fast enough to get there within a second;
// down otherwise. The game cues every turn that brings the view onto the seagull well before it starts,
// so the text alone would do; the drawn view is the beginner's own look before it drinks.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SceneObject;

class DrinkStrategy : public MissionStrategy {
 public:
  static constexpr float kMargin = 25.0f;             // degrees kept between the view's edge and the seagull
  static constexpr float kLookAhead = 0.3f;           // seconds of a turn toward the seagull it gets out of the way of
  static constexpr double kCueFor = 1.5;              // seconds a "?" keeps the thumb up, should the look not come
  static constexpr float kNearPixels = 40.0f;         // the beginner's room between the drawn view and the seagull
  static constexpr float kBeginnersLookAhead = 1.0f;  // seconds of the drawn view closing in it keeps clear of

  void Play(AutoplayContext& context) override;

 private:
  // The expert's and the beginner's choice: whether the thumb is down this frame.
  bool ExpertHolds(AutoplayContext& context, const SceneObject& person, const SceneObject& view,
                   const SceneObject& seagull, const std::string& text);
  bool BeginnerHolds(AutoplayContext& context, const SceneObject& view, const SceneObject& seagull,
                     const std::string& text);
  // Pixels between the seagull's picture and the red view as drawn; 0 on it, negative when neither shows.
  static float DrawnGap(AutoplayContext& context, const SceneObject& view, const SceneObject& seagull);

  autoplay::DeliberateMiss miss_;
  bool seen_ = false;     // the view's yaw (expert) or drawn gap (beginner) was read a frame ago
  float lastYaw_ = 0.0f;  // degrees
  float lastGap_ = 0.0f;  // pixels
  double cueAt_ = -1.0;   // game time the "?" was first seen; -1 while none shows
};

}  // namespace sg
