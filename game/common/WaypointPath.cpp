/*
 * Treats an object's children as a route, read afresh on each call, so no separate list has to be
 * kept in step.
 */
#include "game/common/WaypointPath.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"

namespace sg {

int WaypointPath::Count() const { return Object().ChildCount(); }

Vec3 WaypointPath::Point(int index) const {
  const SceneObject* waypoint = Object().Child(index);
  return waypoint ? waypoint->transform.Position() : GetTransform().Position();
}

void WaypointPath::DrawLine() {
  auto* line = Object().GetComponent<LineRenderer>();
  if (!line) return;
  // Point returns world positions, so the line must not treat them as relative to its object.
  line->useWorldSpace = true;
  line->positions.clear();
  // This is a snapshot: waypoints moved later show only after another call.
  for (int i = 0; i < Count(); ++i) line->positions.push_back(Point(i));
}

SG_REGISTER_COMPONENT(WaypointPath, t) {
  t.Method("DrawLine", &WaypointPath::DrawLine);
}

}  // namespace sg
