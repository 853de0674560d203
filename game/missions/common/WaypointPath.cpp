#include "game/missions/common/WaypointPath.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/math/MathUtil.h"

namespace sg {

void WaypointPath::OnCreate() {
  // A list set in the scene wins; children are used only when it is empty.
  if (!Waypoints.empty()) return;
  for (int i = 0; i < Object().ChildCount(); ++i) Waypoints.emplace_back(Object().Child(i));
  if (Waypoints.empty()) Log::Warning(Object().name + ": a waypoint path without waypoints");
}

int WaypointPath::Count() const { return static_cast<int>(Waypoints.size()); }

Vec3 WaypointPath::Point(int i) const {
  const SceneObject* waypoint = i >= 0 && i < Count() ? Waypoints[static_cast<size_t>(i)].Get() : nullptr;
  return waypoint ? waypoint->transform.Position() : GetTransform().Position();
}

namespace {

// NOTE: the waypoints lie on the ground, and a line drawn at their height fights the ground for depth (it
// shows striped); only the drawing is lifted, the movers keep to the waypoints themselves.
constexpr float kLineLift = 0.04f;

}  // namespace

void WaypointPath::Draw() {
  auto* line = Object().GetComponent<LineRenderer>();
  if (!line) return;
  line->useWorldSpace = true;
  line->positions.clear();
  for (int i = 0; i < Count(); ++i) line->positions.push_back(Point(i) + Vec3(0.0f, kLineLift, 0.0f));
}

bool WaypointPath::StepToward(Transform& mover, Vec3 waypoint, float maxDistance, float turn, float reachDistance) {
  const Vec3 from = mover.Position();
  const float d = glm::length(waypoint - from);
  mover.SetPosition(MoveTowards(from, waypoint, maxDistance));
  Vec3 ahead = waypoint - mover.Position();
  ahead.y = 0.0f;
  // Skipped when the mover stands on, or straight above or below, the waypoint, since no level
  // direction is left to face. With 0.3 to go and a maxDistance of 0.5 it lands on the point and
  // keeps its rotation.
  if (glm::length(ahead) > 1e-4f) mover.SetRotation(Slerp(mover.Rotation(), LookRotation(ahead), turn));
  return d <= reachDistance;
}

SG_REGISTER_COMPONENT(WaypointPath, t) {
  t.Field("Waypoints", &WaypointPath::Waypoints);
  t.Method("Draw", &WaypointPath::Draw);
}

}  // namespace sg
