/*
 * Moves its own object from waypoint to waypoint, a step each frame, while isStart and canMove
 * both hold. OnStart sets up the detector, the camera and the path; StartLevel then sets isStart,
 * and touching the food clears it and runs Win. The trigger events keep blocking_, from which
 * canMove follows, so the walk pauses and resumes without losing its waypoint index. The tutorial
 * runs beside this as a chain in which TutoStep starts WaitTuto and WaitTuto calls TutoStep again,
 * the stage being kept in the save store.
 */
#include "game/missions/move_objects/MoveObjectsGame.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/TutorialStage.h"
#include "game/missions/common/WaypointPath.h"

namespace sg {
namespace {

// Used both as the name of the container that FindPath looks up and as the miniGame value that
// Playing expects, so a change here affects both.
constexpr const char* kKey = "MoveObjectsGame";
constexpr const SaveKey& kTutoKey = save_keys::kTutoMoveObjects;
constexpr const char* kObstacleTag = "ObjectToMove";
constexpr float kFieldOfView = 85.0f;
constexpr float kTutoDelay = 0.5f;
constexpr float kTutoShown = 1.5f;
constexpr float kWinWait = 0.5f;

using widget::Show;

}  // namespace

// ---- moments

void MoveObjectsGame::OnCreate() { Cam = Camera::Main(GetEngine()); }

void MoveObjectsGame::OnStart() {
  Engine& engine = GetEngine();
  Show(engine.Find("PoopDetect"), false);
  Show(engine.Find("PoopDetect2"), false);
  if (SceneObject* detector = engine.Find("CollSeagullObjects")) {
    detector->SetParent(&Object(), false);
    detector->transform.localPosition = Vec3(0.0f);
    detector->transform.localRotation = kQuatIdentity;
  } else {
    Log::Warning("MoveObjectsGame: no \"CollSeagullObjects\"; the seagull will walk through the obstacles");
  }
  PlaceCamera();
  seagullAnimator = Object().GetComponent<AnimationController>();
  FindPath();
  if (WaypointPath* path = PathToFollow.Get(); path && path->Count() > 0) {
    // Starting on the waypoint itself means the first walking frame measures a distance of 0 and
    // already moves the index on, from 0 to 1.
    GetTransform().SetPosition(path->Point(CurrentWayPointID));
    path->Draw();
  }
}

void MoveObjectsGame::PlaceCamera() {
  Engine& engine = GetEngine();
  SceneObject* marker = engine.Find("CamMoveObjectsPos");
  Camera* camera = Camera::Main(engine);
  SceneObject* rig = camera ? camera->Object().Parent() : nullptr;
  if (!marker) Log::Warning("MoveObjectsGame: no marker \"CamMoveObjectsPos\"; the camera stays where it is");
  // The camera's parent takes the marker's pose, so the camera keeps its own local offset within
  // the rig.
  if (rig && marker) {
    rig->transform.SetPosition(marker->transform.Position());
    rig->transform.SetLocalEulerAngles(marker->transform.EulerAngles());
  }
  if (camera) camera->fieldOfView = kFieldOfView;
}

void MoveObjectsGame::FindPath() {
  const GameController* controller = GameController::Of(GetEngine());
  if (!StealGame) StealGame = GetEngine().Find(kKey);
  // The first missing link makes the rest of the chain null, so the single warning below covers
  // them all, and Walk checks for a null path every frame.
  SceneObject* variant = StealGame && controller ? StealGame->Child(controller->kind) : nullptr;
  SceneObject* holder = variant ? variant->Child(0) : nullptr;
  PathToFollow = holder ? holder->GetComponent<WaypointPath>() : nullptr;
  if (!PathToFollow)
    Log::Warning("MoveObjectsGame: the day's variant has no WaypointPath on its first child; the seagull stands still");
}

void MoveObjectsGame::OnFrame() { Walk(); }

void MoveObjectsGame::Walk() {
  AnimationController* animator = seagullAnimator.Get();
  WaypointPath* path = PathToFollow.Get();
  if (!isStart || !canMove || !path || path->Count() == 0) {
    if (animator) animator->SetFloat("Forward", 0.0f);
    return;
  }
  if (animator) {
    animator->speed = speedAnim;
    animator->SetFloat("Forward", speedAnim);
  }
  Transform& t = GetTransform();
  const Vec3 waypoint = path->Point(CurrentWayPointID);
  // Measured before the step, so arrival is noticed a frame late: with a reach of 0.05, a step
  // from 0.06 to 0.04 away still compares 0.06, and the index changes on the next frame.
  const float distance = glm::distance(t.Position(), waypoint);
  const float dt = Time().deltaTime;
  t.SetPosition(MoveTowards(t.Position(), waypoint, dt * speed));
  // NOTE: the seagull turns about the vertical only: a waypoint a little above or below must not tip it.
  Vec3 heading = waypoint - t.Position();
  heading.y = 0.0f;
  // A heading of almost zero length gives no direction to look in, so the rotation is left alone.
  // Otherwise a part of the remaining turn is made: 0.02 s at a rate of 5 covers a tenth of it.
  if (glm::length(heading) > 1e-4f) t.SetRotation(Slerp(t.Rotation(), LookRotation(heading), dt * rotationSpeed));
  if (distance <= reachDistance && ++CurrentWayPointID >= path->Count()) CurrentWayPointID = 0;
}

bool MoveObjectsGame::Playing() const {
  const GameController* controller = GameController::Of(GetEngine());
  return controller && controller->miniGame == kKey;
}

void MoveObjectsGame::OnTriggerEnter(Collider& other) {
  if (!Playing()) return;
  SceneObject& object = other.Object();
  // Clearing isStart before Win starts keeps a second contact with the food from starting it
  // again.
  if (object.name == "FoodToCatch" && isStart) {
    Show(Restart, false);
    isStart = false;
    StartSequence(Win());
  } else if (object.tag == kObstacleTag) {
    ++blocking_;
    canMove = false;
  }
}

void MoveObjectsGame::OnTriggerExit(Collider& other) {
  if (!Playing() || other.Object().tag != kObstacleTag) return;
  // An obstacle that entered while Playing was false was not counted, so its exit must not take
  // the count below zero.
  if (blocking_ > 0) --blocking_;
  canMove = blocking_ == 0;
}

// ---- play

void MoveObjectsGame::StartLevel() {
  Engine& engine = GetEngine();
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  Show(Restart, true);
  isStart = true;
  // Obstacles already touching the detector before the start press are counted too, so the walk
  // can begin blocked.
  canMove = blocking_ == 0;
  if (engine.Save().GetInt(kTutoKey) == 0) TutoStep();
}

Sequence MoveObjectsGame::Win() {
  Engine& engine = GetEngine();
  Show(widget::ChildAt(engine.Find("FoodToCatch"), 2), true);
  if (AnimationController* animator = seagullAnimator.Get()) animator->SetBool("IsEating", true);
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  co_await WaitSeconds{kWinWait};
}

// ---- the tutorial

void MoveObjectsGame::TutoStep() {
  // The stage read here picks one branch, and Advance comes last to store the next stage before
  // the wait ends. A wait still pending after the win finds a stage past 2 and matches no branch.
  TutorialStage tuto(GetEngine(), kTutoKey, Tuto);
  if (tuto.stage == 0) StartSequence(WaitTuto(kTutoDelay));
  if (tuto.stage == 1) {
    tuto.Show(0, true);
    StartSequence(WaitTuto(kTutoShown));
  }
  if (tuto.stage == 2) tuto.Show(0, false);
  tuto.Advance(kLastTutoStage);
}

Sequence MoveObjectsGame::WaitTuto(float seconds) {
  co_await WaitSeconds{seconds};
  TutoStep();
}

SG_REGISTER_COMPONENT(MoveObjectsGame, t) {
  t.Field("isStart", &MoveObjectsGame::isStart);
  t.Field("StealGame", &MoveObjectsGame::StealGame);
  t.Field("CurrentWayPointID", &MoveObjectsGame::CurrentWayPointID);
  t.Field("speed", &MoveObjectsGame::speed);
  t.Field("speedAnim", &MoveObjectsGame::speedAnim);
  t.Field("reachDistance", &MoveObjectsGame::reachDistance);
  t.Field("rotationSpeed", &MoveObjectsGame::rotationSpeed);
  t.Field("Tuto", &MoveObjectsGame::Tuto);
  t.Field("Restart", &MoveObjectsGame::Restart);
  t.Method("StartLevel", &MoveObjectsGame::StartLevel);
  t.Method("TutoStep", &MoveObjectsGame::TutoStep);
  t.Method("WaitTuto", &MoveObjectsGame::WaitTuto);
}

}  // namespace sg
