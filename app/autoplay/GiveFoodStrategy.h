// How the autoplayer plays the feeding mission: it takes the piece on the belt nearest its end (once it
// has ridden a little way from "SpawnFoodPos", as a person looks first), presses it where the screen shows
// it, and steers the finger until the screen shows the piece over the volume that bears its name (read
// from the day's variant: the trigger volumes "Food" and "Bad"), then lets go once the piece is taken. The
// piece travels about twice as far as the finger, so each frame the finger goes half the way left on the
// screen, at most a quick thumb's stride. On an attempt it is told to lose, it drops the first piece into
// the other volume.
//
// The beginner goes by the screen (GiveFoodStrategy::PlayByEye): the pieces where they show, the highlight
// of a held piece, the bowl and the bin.
#pragma once

#include <vector>

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace sg {

class GiveFoodStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  void PickPiece(AutoplayContext& context);
  void Steer(AutoplayContext& context);
  void PlayByEye(AutoplayContext& context);
  void LookForPiece(AutoplayContext& context);
  void Forget(AutoplayContext& context);

  autoplay::DeliberateMiss miss_;
  Handle<SceneObject> piece_;   // the piece held
  Handle<SceneObject> target_;  // the volume it goes to
  Vec2 finger_{0.0f};           // where the finger is
  int frames_ = 0;              // frames since the press
  autoplay::FrameRest rest_;    // before the first press and between a release and the next
  // The beginner's play: the next look, the piece watched and where it showed, the strokes of a hold.
  double waitUntil_ = 0.0;
  bool watched_ = false;
  bool pressed_ = false;
  Vec2 seenAt_{0.0f};
  int strokes_ = 0;
  std::vector<Handle<SceneObject>> tried_;  // pieces pressed once (a missed one has ridden on)
};

}  // namespace sg
