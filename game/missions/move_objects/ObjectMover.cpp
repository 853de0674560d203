/*
 * Turns pointer events into a slide along one axis. A press grabs the object, each drag clamps the
 * followed position between min and max while the other axis stays at start_, and a release or a
 * lost pointer ends in Let. Collisions narrow the range and their end restores it. OnFrame copies
 * isStart from the mission, and presses, drags and collisions are ignored while it is false.
 */
#include "game/missions/move_objects/ObjectMover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/move_objects/MoveObjectsGame.h"

namespace sg {
namespace {

constexpr const char* kObstacleTag = "ObjectToMove";

void ShowHighlight(SceneObject& obstacle, bool show) {
  if (SceneObject* highlight = obstacle.Child(0)) highlight->SetActive(show);
}

}  // namespace

MoveObjectsGame* ObjectMover::Mission() const { return OnSeagull<MoveObjectsGame>(GetEngine()); }

void ObjectMover::OnStart() {
  // Must be set before ResetRange, which centres the range on it when there is no parent.
  start_ = GetTransform().Position();
  ResetRange();
  if (auto* body = Object().GetComponent<RigidBody>()) body->constraints = kFreezeAll;
}

void ObjectMover::ResetRange() {
  const SceneObject* parent = Object().Parent();
  const float middle = Along(parent ? parent->transform.Position() : start_);
  // A parent at 2.0 on the sliding axis gives a range of 0.5 to 3.5.
  min = middle - kRange;
  max = middle + kRange;
}

void ObjectMover::OnFrame() {
  const MoveObjectsGame* mission = Mission();
  isStart = mission && mission->isStart;
}

void ObjectMover::OnPointerDown() {
  if (!isStart || isFinish) return;
  if (!drag_.Grab(GetEngine(), GetTransform().Position())) return;
  GetEngine().GetHaptics().Pulse(HapticPulse::Medium);
  ShowHighlight(Object(), true);
  // Set only after a successful grab, so drag events without one move nothing.
  held_ = true;
  if (MoveObjectsGame* mission = Mission()) mission->isHeld = true;
}

void ObjectMover::OnPointerDrag() {
  if (!isStart || !held_) return;
  Vec3 to;
  if (!drag_.Follow(GetEngine(), to)) {
    Let();  // the pointer left the screen
    return;
  }
  if (hor)
    to = {std::clamp(to.x, min, max), hight, start_.z};
  else
    to = {start_.x, hight, std::clamp(to.z, min, max)};
  GetTransform().SetPosition(to);
}

void ObjectMover::OnPointerUp() { Let(); }

void ObjectMover::Let() {
  ShowHighlight(Object(), false);
  held_ = false;
  drag_.Release();
  if (MoveObjectsGame* mission = Mission()) mission->isHeld = false;
}

// NOTE: the obstacles float a little above the ground at `hight`, so the ground never touches them: a
// contact there would close one side of the range.
void ObjectMover::OnCollisionEnter(const Collision& collision) {
  if (Object().tag != kObstacleTag || !isStart || collision.contacts.empty()) return;
  const float contact = Along(collision.contacts.front().point);
  const float here = Along(GetTransform().Position());
  // At 1.0, a contact at 1.3 sets max to 1.0 and one at 0.7 sets min to 1.0.
  if (contact > here)
    max = here;
  else
    min = here;
}

void ObjectMover::OnCollisionExit(const Collision& /*collision*/) {
  if (Object().tag != kObstacleTag || !isStart) return;
  ResetRange();
}

SG_REGISTER_COMPONENT(ObjectMover, t) {
  t.Field("hor", &ObjectMover::hor);
  t.Field("hight", &ObjectMover::hight);
}

}  // namespace sg
