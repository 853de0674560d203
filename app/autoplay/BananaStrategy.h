// How the autoplayer plays the banana mission: it watches the strip and taps the ring whenever a mark lies
// well inside it (any touch will do while the tutorial's hand asks for the tap, since the frozen mark then
// only just touches it). On an attempt it is told to lose, it lets the clock run out.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class BananaGame;
class SceneObject;

class BananaStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  // A mark on the strip lies on the ring: touching it, or, with `deep`, well inside it.
  static bool MarkOnRing(SceneObject& strip, const SceneObject& ring, bool deep);

  autoplay::DeliberateMiss miss_;
};

}  // namespace sg
