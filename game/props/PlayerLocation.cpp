/*
 * Looks the player up once at start, then copies its world x and z each frame onto this object.
 */
#include "game/props/PlayerLocation.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

void PlayerLocation::OnStart() { Player = GetEngine().FindWithTag("Player"); }

void PlayerLocation::OnFrame() {
  SceneObject* player = Player.Get();
  if (!player) {
    // The flag limits this to one warning, since a missing player would otherwise log every frame.
    if (!warned_) Log::Warning("PlayerLocation on \"" + Object().name + "\": no object tagged \"Player\" to follow");
    warned_ = true;
    return;
  }
  const Vec3 own = GetTransform().Position();
  const Vec3 target = player->transform.Position();
  GetTransform().SetPosition({target.x, own.y, target.z});
}

SG_REGISTER_COMPONENT(PlayerLocation, t) {}

}  // namespace sg
