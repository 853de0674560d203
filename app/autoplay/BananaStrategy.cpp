/*
 * Each Play call looks at the strip as it stands and asks for at most one tap on the ring. Play
 * finds the strip and the ring and settles how strict to be, then MarkOnRing compares collider
 * shapes in canvas space. Only the deliberate-miss decision is kept between calls.
 */
#include "app/autoplay/BananaStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCollider.h"
#include "engine/ui/UiShape.h"
#include "game/missions/banana/BananaGame.h"
#include "game/missions/banana/TacScript.h"

namespace sg {
namespace {

using autoplay::Shown;

// How far inside the ring a mark must be, in canvas units, so that it is still on it a frame later.
constexpr float kDepth = 40.0f;

// The first active object named `name` at or below `root`.
SceneObject* FindNamed(SceneObject* root, std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!root || !root->ActiveSelf()) return nullptr;
  if (root->name == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i)
    if (SceneObject* found = FindNamed(root->Child(i), name)) return found;
  return nullptr;
}

bool ShapeOf(const SceneObject& object, UiShape& shape) {
  const UiCollider* collider = object.GetComponent<UiCollider>();
  return collider && collider->CanvasShape(shape);
}

}  // namespace

void BananaStrategy::Play(AutoplayContext& context) {
  BananaGame* banana = autoplay::OnCamera<BananaGame>(context.engine);
  SceneObject* strip = banana ? banana->BananaGameUI.Get() : nullptr;
  if (!Shown(strip)) return;
  // Asked before the ring and finger checks, so an early return there cannot skip the decision.
  const bool missing = miss_.Decide(context);
  SceneObject* ring = FindNamed(strip, "Rond");
  if (missing || !ring || context.finger.Down()) return;
  const bool handShown = !banana->Tuto.empty() && Shown(banana->Tuto[0]);
  if (MarkOnRing(*strip, *ring, !handShown)) context.finger.TapUi(*ring);
}

bool BananaStrategy::MarkOnRing(SceneObject& strip, const SceneObject& ring, bool deep) {
  UiShape target, mark;
  if (!ShapeOf(ring, target)) return false;
  for (int i = 0; i < strip.ChildCount(); ++i) {
    const SceneObject* child = strip.Child(i);
    // Only direct children of the strip count as marks, and one already being destroyed must not
    // earn a tap.
    if (!child->ActiveSelf() || child->IsDestroyPending() || !child->GetComponent<TacScript>()) continue;
    if (!ShapeOf(*child, mark)) continue;
    if (!deep && UiShape::Overlap(target, mark)) return true;
    // With radii 60 and 30, the centres must be under 50 apart.
    if (glm::length(mark.centre - target.centre) < target.radius + mark.radius - kDepth) return true;
  }
  return false;
}

}  // namespace sg
