/*
 * Reads the waypoints from the child objects on each call, so a child moved during the flight
 * counts at once.
 */
#include "game/scenes/NightPath.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

int NightPath::Count() const { return Object().ChildCount(); }

Vec3 NightPath::Point(int index) const {
  // Builds with NDEBUG drop this check, so callers must keep the index in range themselves.
  assert(index >= 0 && index < Count());
  return Object().Child(index)->transform.Position();
}

SG_REGISTER_COMPONENT(NightPath, t) { (void)t; }

}  // namespace sg
