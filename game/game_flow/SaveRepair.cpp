/*
 * Checks saved progress values one at a time and replaces those out of range. Each check reads its
 * key and returns early when the value fits; otherwise it passes the stored value, a replacement
 * and a reason to Repaired, which logs, saves and returns the replacement. Callers can thus go on
 * with the returned value either way, and pass a repaired level or day to the next check.
 */
#include "game/game_flow/SaveRepair.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"

namespace sg::save_repair {
namespace {

// Each credibility level needs 50 points more than the one before: level n needs 50 x n.
constexpr int kPointsPerLevel = 50;

int Repaired(SaveStore& save, const SaveKey& key, int stored, int value, const std::string& why) {
  Log::Warning("save: \"" + std::string(key.Name()) + "\" is " + std::to_string(stored) + ", " + why +
               ": the save is damaged; set to " + std::to_string(value));
  save.SetInt(key, value);
  return value;
}

}  // namespace

int Day(SaveStore& save, int level) {
  const int stored = save.GetInt(save_keys::kDay);
  if (stored > 0) return stored;
  return Repaired(save, save_keys::kDay, stored, level, "which no career has, at level " + std::to_string(level));
}

int Week(SaveStore& save, int day) {
  const int stored = save.GetInt(save_keys::kWeek);
  const int fits = career::WeekOfDay(day);
  if (stored == fits) return stored;
  return Repaired(save, save_keys::kWeek, stored, fits, "which does not hold day " + std::to_string(day));
}

// Looks at the total as stored, so it has to run before CredibilityTotal, which takes the level
// found here.
int CredibilityLevel(SaveStore& save) {
  const int stored = save.GetInt(save_keys::kCredibilityLevel);
  if (stored >= 1) return stored;
  const int total = save.GetInt(save_keys::kCredibilityTotalPoint);
  // A total of 150 gives level 3, while 120 is no multiple of 50 and gives 1. The lower bound
  // matters because 0 and -50 also divide evenly and would give levels 0 and -1.
  const int level = total >= kPointsPerLevel && total % kPointsPerLevel == 0 ? total / kPointsPerLevel : 1;
  return Repaired(save, save_keys::kCredibilityLevel, stored, level, "below the first level");
}

int CredibilityTotal(SaveStore& save, int level) {
  const int stored = save.GetInt(save_keys::kCredibilityTotalPoint);
  if (stored > 0) return stored;
  // Widened before multiplying: from level 42949673 up, 50 x level no longer fits an int, and the
  // total is then capped at INT_MAX.
  const long long total = static_cast<long long>(kPointsPerLevel) * level;
  return Repaired(save, save_keys::kCredibilityTotalPoint, stored,
                  static_cast<int>(std::min<long long>(total, INT_MAX)), "which no credibility level needs");
}

int NotBelow(SaveStore& save, const SaveKey& key, int lowest, int repaired) {
  const int stored = save.GetInt(key);
  if (stored >= lowest) return stored;
  return Repaired(save, key, stored, repaired, "below " + std::to_string(lowest));
}

int VariantCounter(SaveStore& save, const SaveKey& key) {
  const int stored = save.GetInt(key);
  if (stored >= 0) return stored;
  return Repaired(save, key, stored, 0, "a variant no win stores");
}

}  // namespace sg::save_repair
