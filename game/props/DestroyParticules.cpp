/*
 * Runs one timed sequence from start; when its wait ends, the whole object goes, with this
 * component and its children.
 */
#include "game/props/DestroyParticules.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

void DestroyParticules::OnStart() { StartSequence(DestroyLater()); }

Sequence DestroyParticules::DestroyLater() {
  co_await WaitSeconds{4.0f};
  GetEngine().Destroy(&Object());
}

SG_REGISTER_COMPONENT(DestroyParticules, t) { (void)t; }

}  // namespace sg
