// How the autoplayer plays the fight mission: it watches the seagull's health bar, and whenever no blow of
// the crow has landed for the recovery's 0.5 s it taps the crow's target, where the screen shows it, as
// fast as a quick thumb. On an attempt it is told to lose, it lets the crow win.
#pragma once

#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class FightStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  autoplay::DeliberateMiss miss_;
  float health_ = -1.0f;    // the seagull's bar as last seen; -1 before the duel
  double lastBlow_ = -1e9;  // game time the bar last dropped
  int wait_ = 0;            // frames before the next tap
};

}  // namespace sg
