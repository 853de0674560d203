/*
 * Picks the hit mission on the main camera whose key matches the one asked for; callers must
 * handle null, returned without a camera or a match.
 */
#include "game/people/PeopleHitMission.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/SceneLookup.h"

namespace sg {

PeopleHitMission* PeopleHitMission::OnMainCamera(Engine& engine, std::string_view missionKey) {
  SceneObject* camera = MainCameraObject(engine);
  if (!camera) return nullptr;
  for (PeopleHitMission* mission : camera->GetComponents<PeopleHitMission>())
    if (mission->HitMissionKey() == missionKey) return mission;
  return nullptr;
}

}  // namespace sg
