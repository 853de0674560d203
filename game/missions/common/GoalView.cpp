#include "game/missions/common/GoalView.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

namespace sg {

GoalView& GoalView::Attach(SceneObject& seagull, const char* name, Handle<SceneObject> goal) {
  SceneObject* holder = seagull.FindChild(name);
  if (!holder) holder = &seagull.GetEngine().ActiveScene().CreateObject(name, &seagull);
  GoalView* view = holder->GetComponent<GoalView>();
  if (!view) view = &holder->AddComponent<GoalView>();
  view->Goal = goal;
  view->Snap();
  return *view;
}

void GoalView::Snap() {
  Quat facing;
  if (Facing(facing)) GetTransform().SetRotation(facing);
}

bool GoalView::Facing(Quat& out) const {
  const SceneObject* goal = Goal.Get();
  if (!goal) return false;
  Vec3 ahead = goal->transform.Position() - GetTransform().Position();
  ahead.y = 0.0f;
  if (glm::length(ahead) < 1e-3f) return false;
  out = LookRotation(glm::normalize(ahead));
  return true;
}

// NOTE: turning by a fixed rate rather than a spring: near the goal the direction to it sweeps fast, and
// the view must not spin with it.
void GoalView::OnFrame() {
  Quat facing;
  if (!Facing(facing)) return;
  GetTransform().SetRotation(RotateTowards(GetTransform().Rotation(), facing, turnSpeed * Time().deltaTime));
}

SG_REGISTER_COMPONENT(GoalView, t) {
  t.Field("Goal", &GoalView::Goal);
  t.Field("turnSpeed", &GoalView::turnSpeed);
}

}  // namespace sg
