// A route through the scene: the children of the path's object are its waypoints, in order (markers with
// nothing on them). Movers walk or fly through them: they head for the current waypoint and take the next
// index once their distance to it, measured before their move, is within a reach distance.
//
// DrawLine puts the waypoints into the LineRenderer on the same object, when it has one, so the route shows
// on the ground as a guide.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class WaypointPath : public Component {
 public:
  int Count() const;
  // World position of waypoint `index`; the path's own position for an index out of range.
  Vec3 Point(int index) const;
  // One line point per waypoint, at the waypoints' world positions, in order.
  void DrawLine();
};

}  // namespace sg
