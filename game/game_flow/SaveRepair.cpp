#include "game/game_flow/SaveRepair.h"

#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"
#include "game/game_flow/CareerRules.h"

namespace sg::save_repair {
namespace {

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

int VariantCounter(SaveStore& save, const std::string& key) {
  const int stored = save.GetInt(key);
  if (stored >= 0) return stored;
  return Repaired(save, key, stored, 0, "a variant no win stores");
}

}  // namespace sg::save_repair
