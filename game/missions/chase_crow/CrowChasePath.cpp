/*
 * Moves the crow along its waypoints frame by frame and passes hits and the route's end to
 * ChaseCrow on the seagull. The isStart flag gates the flight: ChaseCrow sets it when the level
 * starts and clears it on a win or loss. Trigger hits don't look at that flag, so shells landing
 * later are still removed, while ChaseCrow decides whether they count.
 */
#include "game/missions/chase_crow/CrowChasePath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WingBeat.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/chase_crow/ChaseCrow.h"

namespace sg {

void CrowChasePath::OnStart() {
  if (auto* body = GetComponent<RigidBody>()) body->useGravity = false;
  if (auto* animator = GetComponent<AnimationController>()) {
    animator->SetTrigger("Soar");
    animator->SetBool("IsFlying", true);
  }
  StartSequence(FLyMove(*this));
  if (PathToFollow.empty()) Log::Warning("CrowChasePath: the crow's route has no waypoints; the chase ends at once");
}

void CrowChasePath::OnFrame() {
  if (!isStart) return;
  // From the default 8, the 4.5 floor is reached after about 700 frames.
  if (speed > kSlowestSpeed) speed -= kSpeedDecay;
  const int count = static_cast<int>(PathToFollow.size());
  if (CurrentWayPointID < count) {
    const SceneObject* waypoint = PathToFollow[static_cast<size_t>(CurrentWayPointID)].Get();
    if (!waypoint) {
      Log::Warning("CrowChasePath: waypoint " + std::to_string(CurrentWayPointID) + " is gone; skipped");
      ++CurrentWayPointID;
    } else {
      Transform& t = GetTransform();
      const float dt = Time().deltaTime;
      const Vec3 goal = waypoint->transform.Position();
      // Measured before the move, so arrival is noticed a frame late: from 1.1 away, a 0.16 step
      // leaves 0.94, and the next frame advances the waypoint.
      const float before = glm::distance(t.Position(), goal);
      t.SetPosition(MoveTowards(t.Position(), goal, dt * speed));
      // Exactly on the waypoint there is no direction left to look along, so the rotation is kept.
      if (t.Position() != goal)
        t.SetRotation(glm::slerp(t.Rotation(), LookRotation(goal - t.Position()), std::min(1.0f, dt * rotationSpeed)));
      if (before <= reachDistance) ++CurrentWayPointID;
    }
  }
  // Tested apart from the branch above, so passing or skipping the last waypoint ends the chase in
  // the same frame.
  if (CurrentWayPointID >= count) {
    ++CurrentWayPointID;
    // Cleared here too, so the end is reported once even when no chaser is found.
    isStart = false;
    if (ChaseCrow* chaser = Chaser()) chaser->Lose();
  }
}

void CrowChasePath::OnTriggerEnter(Collider& other) {
  SceneObject& shell = other.Object();
  // A shell already marked for destruction must not cost a second life.
  if (shell.tag != "PoopProj" || shell.IsDestroyPending()) return;
  Hit(shell);
}

void CrowChasePath::Hit(SceneObject& shell) {
  Engine& engine = GetEngine();
  if (ChaseCrow* chaser = Chaser()) chaser->CheckCrowLife();
  if (engine.random.Value() < 0.2f) {
    const SceneObject* effect = engine.random.Value() < 0.95f ? PA.Get() : PA2.Get();
    SpawnShown(engine, effect, shell.transform.Position(), kQuatIdentity, nullptr, kEffectLife);
  }
  engine.Destroy(&shell);
}

ChaseCrow* CrowChasePath::Chaser() const { return OnSeagull<ChaseCrow>(GetEngine()); }

SG_REGISTER_COMPONENT(CrowChasePath, t) {
  t.Field("isStart", &CrowChasePath::isStart);
  t.Field("PathToFollow", &CrowChasePath::PathToFollow);
  t.Field("CurrentWayPointID", &CrowChasePath::CurrentWayPointID);
  t.Field("speed", &CrowChasePath::speed);
  t.Field("speedAnim", &CrowChasePath::speedAnim);
  t.Field("reachDistance", &CrowChasePath::reachDistance);
  t.Field("rotationSpeed", &CrowChasePath::rotationSpeed);
  t.Field("PA", &CrowChasePath::PA);
  t.Field("PA2", &CrowChasePath::PA2);
}

}  // namespace sg
