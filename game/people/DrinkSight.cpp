/*
 * Predicts from horizontal bearings alone whether a yaw turn would carry the person's view cone
 * onto the seagull. TurnReaches takes the cone from ViewOf, rules out a seagull beyond its far
 * end, then samples the turn in one-degree steps. Nothing is moved or stored, so the answer holds
 * only for the poses at the moment of the call.
 */
#include "game/people/DrinkSight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/MeshCollider.h"

namespace sg {
namespace {

constexpr const char* kViewTag = "RedViewDrink";

}  // namespace

const SceneObject* DrinkSight::ViewOf(const SceneObject& person) {
  for (int i = 0; i < person.ChildCount(); ++i)
    for (int j = 0; j < person.Child(i)->ChildCount(); ++j) {
      const SceneObject* view = person.Child(i)->Child(j);
      if (view->tag == kViewTag && view->GetComponent<MeshCollider>()) return view;
    }
  return nullptr;
}

bool DrinkSight::TurnReaches(const SceneObject& person, const SceneObject& seagull, float by) {
  const SceneObject* view = ViewOf(person);
  if (!view) return false;
  const Vec3 size = view->GetComponent<MeshCollider>()->meshSize;
  const Vec3 apex = person.transform.Position();
  Vec3 toView = view->transform.Position() - apex, toSeagull = seagull.transform.Position() - apex;
  toView.y = toSeagull.y = 0.0f;
  const float reach = glm::length(toView) + 0.5f * size.y + kReachSlack;
  if (glm::length(toSeagull) > reach || glm::length(toView) < 1e-4f) return false;
  const float half = glm::degrees(std::atan2(0.5f * size.x, size.y)) + kMargin;
  // How far beside the view's middle the seagull stands now, and after turning by t: d0 - t.
  const float d0 = DeltaAngle(BearingOf(toView), BearingOf(toSeagull));
  const float sweep = DeltaAngle(0.0f, by);
  const float start = std::fabs(d0);
  // The bound runs a step past the sweep and min() clamps it, so the exact end angle is tested
  // too. With half 35, d0 60 and by 30, the loop returns true at t = 26, where d is 34.
  for (float s = 0.0f; s < std::fabs(sweep) + 1.0f; s += 1.0f) {
    const float t = std::copysign(std::min(s, std::fabs(sweep)), sweep);
    const float d = std::fabs(DeltaAngle(t, d0));
    if (d < half && d < start - 0.5f) return true;
  }
  return false;
}

}  // namespace sg
