/*
 * Calls the popup method by name and skips it when no component answers.
 */
#include "game/missions/common/Praise.h"

#include "game/game_flow/SceneLookup.h"

namespace sg {

void SpawnPerfect(Engine& engine) {
  if (Component* ui = ComponentNamed(MainCameraObject(engine), "UIManager")) CallMethod(*ui, "SpawnPerfect");
}

}  // namespace sg
