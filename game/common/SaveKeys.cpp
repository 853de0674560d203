/*
 * Builds the save keys that carry a number by joining a fixed stem and the decimal number, so
 * Design(3) is "design3".
 */
#include "game/common/SaveKeys.h"

#include <string>

namespace sg::save_keys {

namespace {

SaveKey Numbered(std::string_view stem, int n) { return SaveKey(std::string(stem) + std::to_string(n)); }

}  // namespace

SaveKey Design(int n) { return Numbered("design", n); }
SaveKey Seagull(int n) { return Numbered("seagull", n); }
SaveKey Upgrade(int n) { return Numbered("upgrade", n); }
SaveKey SceneUnlock(int location) { return Numbered("SceneUnlock", location); }
SaveKey DailyClaimed(int day) { return Numbered("daily", day); }

// The number sits in the middle with no separators: location 2 and mission key "Cage" give
// "Scene2Cage".
SaveKey VariantCounter(int location, std::string_view missionKey) {
  return SaveKey("Scene" + std::to_string(location) + std::string(missionKey));
}

}  // namespace sg::save_keys
