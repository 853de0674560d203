// How the autoplayer plays the sort-items mission: it takes the fruits that do not yet lie in the basket
// of their name (baskets: the objects tagged "Fruits", named by the fruit they take), one after the other,
// presses each where the screen shows it, and moves the finger to the screen point that puts the fruit
// over its basket (on the plane the finger drags it in: the fruit's depth in front of the camera), lets go
// there and waits for it to fall in. The mission cannot be lost, so there is nothing to throw away.
//
// The beginner goes by the screen: a fruit that shows outside the basket of its kind is pressed where it
// shows; once its highlight says it is held, the finger moves in strokes, each followed by a look at the
// mark under the fruit (where it will land), until the mark shows inside the basket, and lets go.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SortItemsGame;

class SortItemsStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  void PickFruit(AutoplayContext& context);
  void Steer(AutoplayContext& context);
  void PlayByEye(AutoplayContext& context, const SortItemsGame& mission);
  void LetGo(AutoplayContext& context);

  Handle<SceneObject> fruit_;   // the fruit held
  Handle<SceneObject> basket_;  // where it goes
  Vec2 finger_{0.0f};
  float depth_ = 0.0f;        // the fruit's depth at the press
  int frames_ = 0;            // frames since the press
  autoplay::FrameRest rest_;  // before the first press and between a release and the next
  double waitUntil_ = 0.0;    // the beginner: unscaled time of the next look
  int strokes_ = 0;           // the beginner: strokes of the present hold
};

}  // namespace sg
