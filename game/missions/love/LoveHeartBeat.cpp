/*
 * Gives one heavy haptic pulse for each call of the registered HeartBeat method, provided the main
 * camera carries a LoveGame whose isStart is set.
 */
#include "game/missions/love/LoveHeartBeat.h"

#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/love/LoveGame.h"

namespace sg {

void LoveHeartBeat::HeartBeat() {
  const LoveGame* love = OnMainCamera<LoveGame>(GetEngine());
  if (love && love->isStart) GetEngine().GetHaptics().Pulse(HapticPulse::Heavy);
}

SG_REGISTER_COMPONENT(LoveHeartBeat, t) { t.Method("HeartBeat", &LoveHeartBeat::HeartBeat); }

}  // namespace sg
