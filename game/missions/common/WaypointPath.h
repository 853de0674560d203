// A route for a mission's mover (the seagull sneaking to the food, the seagull running from its pursuers):
// an ordered list of waypoint objects, and the line renderer on the same object that draws the route on
// the ground. A mover heads for its current waypoint and takes the next index when its distance, measured
// before its move in that step, is within its reach distance; that rule stays in the mover.
//
// Scene fields: "Waypoints", the waypoint objects in order; left empty, the path's own children are its
// waypoints, in child order (the usual layout: a "Path" object with "WP0", "WP1", ... under it).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Transform;

class WaypointPath : public Component {
 public:
  std::vector<Handle<SceneObject>> Waypoints;  // scene-set; empty: the children, in order

  // How many waypoints the route has (a destroyed waypoint still counts, at the path's own position).
  int Count() const;
  // World position of waypoint i; the path's own position for an index out of range or a lost waypoint.
  Vec3 Point(int i) const;
  // Gives the line renderer on this object one point per waypoint, in world space, in order. Nothing
  // without a line renderer.
  void Draw();

  // One step of a mover toward `waypoint`: moves at most `maxDistance`, then turns by the fraction `turn`
  // (a spherical interpolation) toward facing the waypoint from the new place. True when the distance
  // measured before the move was within `reachDistance`: the mover takes the next index.
  // NOTE: the facing is taken level (no pitch): the seagull walks, waypoints a little above or below it
  // must not tip it over.
  static bool StepToward(Transform& mover, Vec3 waypoint, float maxDistance, float turn, float reachDistance);

  void OnCreate() override;
};

}  // namespace sg
