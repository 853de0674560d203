#include "game/game_flow/CareerRules.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/services/SaveStore.h"

namespace sg::career {

int WeekOfDay(int day) { return Add(day, -1) / kDaysPerWeek + 1; }

bool StartsWeek(int day) { return day % kDaysPerWeek == 1; }

std::optional<int> LocationUnlockedOn(int day) {
  switch (day) {
    case 17: return 1;
    case 33: return 2;
    default: return std::nullopt;
  }
}

std::string LocationUnlockEvent(int location) {
  switch (location) {
    case 1: return "EgyptUnlock";
    case 2: return "NightBeachUnlock";
    default: return {};
  }
}

int WeekBonus(int completedWeek) {
  if (completedWeek < 1) return 0;
  return static_cast<int>(std::min<long long>(100LL * completedWeek, INT_MAX));
}

void OweWeekBonus(SaveStore& save, int wonDay) {
  save.SetInt(kWeekBonusOwedKey, Add(std::max(save.GetInt(kWeekBonusOwedKey), 0), WeekBonus(WeekOfDay(wonDay))));
}

int PayOwedWeekBonus(SaveStore& save) {
  const int owed = save.GetInt(kWeekBonusOwedKey);
  if (owed == 0) return 0;
  // NOTE: a negative debt is no debt (a hand edit): it is cleared, never taken from the coins.
  const int paid = std::max(owed, 0);
  save.SetInt("coinsCount", Add(save.GetInt("coinsCount"), paid));
  save.SetInt(kWeekBonusOwedKey, 0);
  return paid;
}

std::string LocationName(int sceneSelect) {
  switch (sceneSelect) {
    case 0: return "Beach";
    case 1: return "Egypt";
    case 2: return "NightGame";
    default: return "Game";
  }
}

std::string LocationScene(int sceneSelect) {
  switch (sceneSelect) {
    case 1: return "Egypt";
    case 2: return "NightGame";
    default: return "Game";
  }
}

void StoreNewCareer(SaveStore& save) {
  for (const char* badge : {"DailyAlert", "AccessoryAlert", "UpgradeAlert", "LocationAlert"}) save.SetInt(badge, 1);
  save.SetInt("level", 1);
  save.SetInt("day", 1);
  save.SetInt("week", 1);
  save.SetInt("credibilityLevel", 1);
  save.SetInt("credibilityTotalPoint", 50);
  save.SetInt("design0", 1);
  save.SetInt("coinsEarned", 100);
  save.SetInt("credbilityEarned", 50);
  save.SetInt("seagull0", 1);
  save.SetInt("SceneUnlock0", 1);
}

int Add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int LoadCareerLevel(SaveStore& save) {
  if (!save.HasKey("level")) {
    StoreNewCareer(save);
    return save.GetInt("level");
  }
  const int stored = save.GetInt("level");
  if (stored > 0) return stored;
  const int level = std::max(save.GetInt("day"), 1);
  Log::Warning("save: \"level\" is " + std::to_string(stored) +
               ", which no career has: the save is damaged; playing on from the rest of it at level " +
               std::to_string(level));
  save.SetInt("level", level);
  return level;
}

int MissionIndexOfDay(int day, int entries) {
  if (entries <= 0) return 0;
  if (day < 1) return -1;
  return (day - 1) % entries;
}

}  // namespace sg::career
