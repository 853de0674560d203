/*
 * Makes a launched body in two steps: a scaled, shown copy of the template, then one impulse on
 * it. The preview takes the steps one by one, moving its copy to the private world in between,
 * while a real shot runs them together and also switches off contacts with the template.
 */
#include "game/missions/aim_launch/LaunchRule.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace sg {
namespace {

void CollidersBelow(const SceneObject& object, std::vector<Collider*>& out) {
  for (Collider* c : object.GetComponents<Collider>()) out.push_back(c);
  for (int i = 0; i < object.ChildCount(); ++i) CollidersBelow(*object.Child(i), out);
}

// NOTE: a shown template (the save-people ring) has colliders where its copy appears; without this the
// copy would be pushed out of it, and the template knocked off its holder.
void PassThroughTemplate(SceneObject& copy, const SceneObject& templateObject) {
  if (!templateObject.ActiveInHierarchy() || !PhysicsWorld::Of(copy.GetScene())) return;
  std::vector<Collider*> own, held;
  CollidersBelow(copy, own);
  CollidersBelow(templateObject, held);
  for (Collider* a : own)
    for (Collider* b : held) IgnoreCollision(*a, *b);
}

}  // namespace

SceneObject& LaunchCopy(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule) {
  SceneObject& copy = engine.Instantiate(templateObject, templateObject.transform.Position(), kQuatIdentity);
  copy.transform.SetEulerAngles(templateObject.transform.EulerAngles());
  // The copy has no parent, so only the template's local scale counts: 1 under a parent scaled 2
  // gives 0.8 at the default rule, not 1.6.
  copy.transform.localScale *= rule.scale;
  if (auto* body = copy.GetComponent<RigidBody>()) body->useGravity = true;
  copy.SetActive(true);
  return copy;
}

void PushOff(SceneObject& copy, const LaunchRule& rule) {
  auto* body = copy.GetComponent<RigidBody>();
  if (!body) {
    Log::Warning(copy.name + ": a launched copy without a RigidBody cannot be pushed off; it stays where it is");
    return;
  }
  // The copy's scale already includes rule.scale, so a smaller copy gets a weaker push: unrotated
  // at scale 0.8, the default axis gives w = (0, -0.8, 0) and an impulse of (0, -20, 0).
  const Vec3 w = copy.transform.Rotation() * (copy.transform.LossyScale() * rule.axis);
  body->AddRelativeForce(rule.impulse * w, ForceMode::Impulse);
}

SceneObject& LaunchShot(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule,
                        bool showFirstChild) {
  SceneObject& copy = LaunchCopy(engine, templateObject, rule);
  PassThroughTemplate(copy, templateObject);
  PushOff(copy, rule);
  if (showFirstChild)
    if (SceneObject* first = copy.Child(0)) first->SetActive(true);
  return copy;
}

}  // namespace sg
