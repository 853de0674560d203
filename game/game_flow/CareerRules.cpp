/*
 * Turns day and location numbers into weeks, missions, unlocks and names, and writes the save
 * entries that go with them. The week bonus moves in two steps: OweWeekBonus adds it to a stored
 * debt, and PayOwedWeekBonus later moves that debt into the coins. LoadCareerLevel reads a stored
 * career and calls StoreNewCareer when there is no level yet.
 */
#include "game/game_flow/CareerRules.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"

namespace sg::career {

// Days are shifted to count from 0 before the division: day 4 gives 3 / 4 + 1 = 1, day 5 gives 4 /
// 4 + 1 = 2.
int WeekOfDay(int day) { return Add(day, -1) / kDaysPerWeek + 1; }

bool StartsWeek(int day) { return day % kDaysPerWeek == 1; }

std::optional<int> LocationUnlockedOn(int day) {
  // Both days start a week (17 % 4 and 33 % 4 are 1). The week's reward is asked for on such days
  // alone, so an unlock placed on another day would not open.
  switch (day) {
    case 17:
      return 1;
    case 33:
      return 2;
    default:
      return std::nullopt;
  }
}

std::string LocationUnlockEvent(int location) {
  switch (location) {
    case 1:
      return "EgyptUnlock";
    case 2:
      return "NightBeachUnlock";
    default:
      return {};
  }
}

int WeekBonus(int completedWeek) {
  if (completedWeek < 1) return 0;
  // Multiplied as long long, since an int product could overflow before min caps it.
  return static_cast<int>(std::min<long long>(100LL * completedWeek, INT_MAX));
}

void OweWeekBonus(SaveStore& save, int wonDay) {
  save.SetInt(save_keys::kWeekBonusOwed,
              Add(std::max(save.GetInt(save_keys::kWeekBonusOwed), 0), WeekBonus(WeekOfDay(wonDay))));
}

int PayOwedWeekBonus(SaveStore& save) {
  const int owed = save.GetInt(save_keys::kWeekBonusOwed);
  if (owed == 0) return 0;
  // NOTE: a negative debt is no debt (a hand edit): it is cleared, never taken from the coins.
  const int paid = std::max(owed, 0);
  save.SetInt(save_keys::kCoinsCount, Add(save.GetInt(save_keys::kCoinsCount), paid));
  save.SetInt(save_keys::kWeekBonusOwed, 0);
  return paid;
}

std::string LocationName(int sceneSelect) {
  switch (sceneSelect) {
    case 0:
      return "Beach";
    case 1:
      return "Egypt";
    case 2:
      return "NightGame";
    default:
      return "Game";
  }
}

std::string LocationScene(int sceneSelect) {
  switch (sceneSelect) {
    case 1:
      return "Egypt";
    case 2:
      return "NightGame";
    default:
      return "Game";
  }
}

void StoreNewCareer(SaveStore& save) {
  for (const SaveKey* badge :
       {&save_keys::kDailyAlert, &save_keys::kAccessoryAlert, &save_keys::kUpgradeAlert, &save_keys::kLocationAlert}) {
    save.SetInt(*badge, 1);
  }
  save.SetInt(save_keys::kLevel, 1);
  save.SetInt(save_keys::kDay, 1);
  save.SetInt(save_keys::kWeek, 1);
  save.SetInt(save_keys::kCredibilityLevel, 1);
  save.SetInt(save_keys::kCredibilityTotalPoint, 50);
  save.SetInt(save_keys::Design(0), 1);
  save.SetInt(save_keys::kCoinsEarned, 100);
  save.SetInt(save_keys::kCredibilityEarned, 50);
  save.SetInt(save_keys::Seagull(0), 1);
  save.SetInt(save_keys::SceneUnlock(0), 1);
}

int Add(int a, int b) {
  // The sum of two ints fits in a long long, so the clamp sees the true value.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int LoadCareerLevel(SaveStore& save) {
  if (!save.HasKey(save_keys::kLevel)) {
    StoreNewCareer(save);
    return save.GetInt(save_keys::kLevel);
  }
  const int stored = save.GetInt(save_keys::kLevel);
  if (stored > 0) return stored;
  // A win raises level and day by one together, so the day can stand in for the level.
  const int level = std::max(save.GetInt(save_keys::kDay), 1);
  Log::Warning("save: \"level\" is " + std::to_string(stored) +
               ", which no career has: the save is damaged; playing on from the rest of it at level " +
               std::to_string(level));
  save.SetInt(save_keys::kLevel, level);
  return level;
}

int MissionIndexOfDay(int day, int entries) {
  if (entries <= 0) return 0;
  if (day < 1) return -1;
  return (day - 1) % entries;
}

}  // namespace sg::career
