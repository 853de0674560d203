/*
 * Draws the three boxes of the current calendar page from the save store and pays out a claim.
 * Check copies the stored day into currentDay, and OpenReward works from that copy rather than the
 * store, so a Check has to come first. A claim stores its reward, then the day's claimed flag, and
 * ends in another Check that switches the pressed button off.
 */
#include "game/menus/DailyReward.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/UIManager.h"

namespace sg {

int DailyReward::PageStart(int day) {
  // Zero and negative days land on the first page too. Day 5 gives 4 (boxes 4, 5, 6); day 12 still
  // gives 7 (boxes 7, 8, 9).
  if (day <= 3) return 1;
  if (day <= 6) return 4;
  return 7;
}

void DailyReward::OnStart() { Check(); }

void DailyReward::Check() {
  SaveStore& save = GetEngine().Save();
  currentDay = save.GetInt(save_keys::kDailyReward);
  Log::Info("CurrentDay : " + std::to_string(currentDay));
  const int page = PageStart(currentDay);
  // Page 1 takes Seagull[0], page 4 takes Seagull[1]. Page 7 also computes 1, but the test below
  // skips it, so its third box keeps the picture it had.
  const size_t skin = page == 1 ? 0 : 1;
  if (page != 7 && Day.size() > 2 && skin < Seagull.size()) {
    SceneObject* picture = widget::ChildAt(Day[2].Get(), 2);
    if (Image* image = picture ? picture->GetComponent<Image>() : nullptr) image->sprite = Seagull[skin];
  }
  const bool claimed = save.GetInt(save_keys::DailyClaimed(currentDay)) == 1;
  for (size_t i = 0; i < Day.size() && i < 3; ++i) {
    SceneObject* box = Day[i].Get();
    const int day = page + static_cast<int>(i);
    widget::SetText(widget::ChildAt(box, 0), "Day " + std::to_string(day));
    // At most one box passes, as the three numbers differ: on day 5 the page starts at 4 and only
    // i = 1 matches.
    widget::SetInteractable(widget::ChildAt(box, 3), day == currentDay && !claimed);
  }
}

void DailyReward::OpenReward(int amount) {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  // On the two skin days `amount` is ignored and no coins are added.
  if (currentDay == 6) {
    UnlockSkin(2, "GoldSeagullUnlock");
  } else if (currentDay == 3) {
    UnlockSkin(1, "BlackSeagullUnlock");
  } else {
    engine.GetAnalytics().Design("DailyClaim :" + std::to_string(amount));
    save.SetInt(save_keys::kCoinsCount, career::Add(save.GetInt(save_keys::kCoinsCount), amount));
    if (GameController* controller = GameController::Of(engine)) controller->CheckCoins();
  }
  // Has to be stored before the Check below, which reads it back; otherwise the button would stay
  // pressable and the day could be claimed again.
  save.SetInt(save_keys::DailyClaimed(currentDay), 1);
  widget::PlayEffect(widget::ChildAt(PA.Get(), 0));
  Check();
}

// Sets the same flag that the SeagullDesign button numbered `skin` reads, so that button unlocks
// at its next Check.
void DailyReward::UnlockSkin(int skin, const std::string& eventName) {
  Engine& engine = GetEngine();
  engine.Save().SetInt(save_keys::Seagull(skin), 1);
  engine.GetAnalytics().Design(eventName);
  engine.Save().SetInt(save_keys::kAccessoryAlert, 1);
  if (UIManager* ui = OnMainCamera<UIManager>(engine)) ui->Refresh();
}

SG_REGISTER_COMPONENT(DailyReward, t) {
  t.Field("Day", &DailyReward::Day);
  t.Field("Seagull", &DailyReward::Seagull);
  t.Field("PA", &DailyReward::PA);
  t.Method("OpenReward", &DailyReward::OpenReward);
  t.Method("Check", &DailyReward::Check);
}

}  // namespace sg
