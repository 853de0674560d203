// The daily calendar panel of the menu: one reward per calendar day on which the player opens the game.
// The calendar day ("DailyReward") is moved on by the date check (CoinsRewardInternet); the day it stands
// on can be claimed once ("daily" + day = 1). Day 3 gives the black seagull skin, day 6 the gold one, any
// other day the coins of its claim button.
//
// A page shows three days p, p + 1, p + 2: p = 1 up to day 3, 4 for days 4 to 6, 7 from day 7 on (so from
// day 10 on nothing is claimable). Each box of `Day`: child 0 the label, child 2 the picture (the skin won
// on that page's third day, on pages 1 and 4), child 3 the claim button, whose int argument is its coins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sg {

class DailyReward : public Component {
 public:
  int currentDay = 0;                    // the calendar day reached, read at each Check
  float dailyReward = 0.0f;              // not used
  std::vector<Handle<SceneObject>> Day;  // scene-set: the three boxes of a page
  std::vector<std::string> Seagull;      // scene-set: pictures of the black and the gold skin
  Handle<SceneObject> PA;                // scene-set: its child 0 plays the claim effect

  // The first day shown on the page of calendar day `day`.
  static int PageStart(int day);

  // Claim handler of the boxes' buttons: `amount` coins, or the skin of days 3 and 6.
  void OpenReward(int amount);
  // Brings the page in line with the save store.
  void Check();

  void OnStart() override;

 private:
  void UnlockSkin(int skin, const std::string& eventName);
};

}  // namespace sg
