#include "game/game_flow/SaveRepair.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/services/SaveStore.h"
#include "game/game_flow/CareerRules.h"

namespace sg::save_repair {
namespace {

// Each credibility level needs 50 points more than the one before: level n needs 50 x n.
constexpr int kPointsPerLevel = 50;

int Repaired(SaveStore& save, const std::string& key, int stored, int value, const std::string& why) {
  Log::Warning("save: \"" + key + "\" is " + std::to_string(stored) + ", " + why + ": the save is damaged; set to " +
               std::to_string(value));
  save.SetInt(key, value);
  return value;
}

}  // namespace

int Day(SaveStore& save, int level) {
  const int stored = save.GetInt("day");
  if (stored > 0) return stored;
  return Repaired(save, "day", stored, level, "which no career has, at level " + std::to_string(level));
}

int Week(SaveStore& save, int day) {
  const int stored = save.GetInt("week");
  const int fits = career::WeekOfDay(day);
  if (stored == fits) return stored;
  return Repaired(save, "week", stored, fits, "which does not hold day " + std::to_string(day));
}

int CredibilityLevel(SaveStore& save) {
  const int stored = save.GetInt("credibilityLevel");
  if (stored >= 1) return stored;
  const int total = save.GetInt("credibilityTotalPoint");
  const int level = total >= kPointsPerLevel && total % kPointsPerLevel == 0 ? total / kPointsPerLevel : 1;
  return Repaired(save, "credibilityLevel", stored, level, "below the first level");
}

int CredibilityTotal(SaveStore& save, int level) {
  const int stored = save.GetInt("credibilityTotalPoint");
  if (stored > 0) return stored;
  const long long total = static_cast<long long>(kPointsPerLevel) * level;
  return Repaired(save, "credibilityTotalPoint", stored, static_cast<int>(std::min<long long>(total, INT_MAX)),
                  "which no credibility level needs");
}

int NotBelow(SaveStore& save, const std::string& key, int lowest, int repaired) {
  const int stored = save.GetInt(key);
  if (stored >= lowest) return stored;
  return Repaired(save, key, stored, repaired, "below " + std::to_string(lowest));
}

int VariantCounter(SaveStore& save, const std::string& key) {
  const int stored = save.GetInt(key);
  if (stored >= 0) return stored;
  return Repaired(save, key, stored, 0, "a variant no win stores");
}

}  // namespace sg::save_repair
