/*
 * Registers a component that is pure data, a single shader name.
 */
#include "game/props/Adapter.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

SG_REGISTER_COMPONENT(Adapter, t) { t.Field("Outline", &Adapter::Outline); }

}  // namespace sg
