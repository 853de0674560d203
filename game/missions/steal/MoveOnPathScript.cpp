/*
 * Drives the seagull from waypoint to waypoint while the pointer is held, and ends the attempt on
 * a trigger entry. StartLevel raises isStart, directly on a retry or through the preview in
 * SearchTarget. OnTriggerEnter lowers it and starts Fail or Win, so an attempt gets one ending.
 * The endings run as sequences across several frames and finish by reporting to GameController.
 */
#include "game/missions/steal/MoveOnPathScript.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/common/GoalView.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/TutorialStage.h"
#include "game/missions/common/WaypointPath.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoSteal;
constexpr OverlayTutorial kTutorial{.key = kTutoKey, .seconds = 2.0f};
// The camera offsets are in the axes of the followed target: in kSneakOffset the camera sits 5
// units above it and, with z = -8, 8 units behind.
constexpr Vec3 kPreviewOffset{-1.54f, 4.0f, -3.15f};
// NOTE: high and far behind: in the narrow portrait view a close camera showed neither the people beside
// the path nor the food ahead.
constexpr Vec3 kSneakOffset{0.0f, 5.0f, -8.0f};
constexpr Vec3 kCageOffset{3.23f, 1.44f, -3.15f};
constexpr const char* kViewName = "StealView";

using widget::ChildAt;
using widget::Show;

}  // namespace

// ---- moments

void MoveOnPathScript::OnStart() {
  seagullAnimator = Object().GetComponent<AnimationController>();
  const GameController* controller = GameController::Of(GetEngine());
  // Without a controller the first variant is used, so the path lookup still has an index.
  const int k = controller ? controller->kind : 0;
  SceneObject* holder = ChildAt(ChildAt(StealGame, k), 0);
  PathToFollow = holder ? holder->GetComponent<WaypointPath>() : nullptr;
  WaypointPath* path = PathToFollow.Get();
  if (!path || path->Count() == 0) {
    Log::Error("MoveOnPathScript: no waypoint path on child 0 of variant " + std::to_string(k) +
               " of StealGame; the seagull cannot move");
    // Clearing the handle makes OnFrame take its idle branch, so an empty path is never indexed.
    PathToFollow = nullptr;
    return;
  }
  // The start index comes from a registered field and may not fit the day's path: on a path of 6
  // points, 0 to 5 are kept and 6 falls back to 0.
  if (CurrentWayPointID < 0 || CurrentWayPointID >= path->Count()) {
    Log::Warning("MoveOnPathScript: CurrentWayPointID " + std::to_string(CurrentWayPointID) +
                 " lies outside the path; the seagull starts on waypoint 0");
    CurrentWayPointID = 0;
  }
  GetTransform().SetPosition(path->Point(CurrentWayPointID));
  path->Draw();
}

// Moves only while the pointer is held, play is on and a path exists; otherwise "Forward" is set
// to 0 each frame, so the walk animation stops as soon as the finger lifts.
void MoveOnPathScript::OnFrame() {
  AnimationController* animator = seagullAnimator.Get();
  WaypointPath* path = PathToFollow.Get();
  if (!GetEngine().input.pointer.held || !isStart || !path) {
    if (animator) animator->SetFloat("Forward", 0.0f);
    return;
  }
  if (animator) {
    animator->speed = speedAnim;
    animator->SetFloat("Forward", speedAnim);
  }
  const float dt = Time().deltaTime;
  // Both steps are scaled by the frame time, so the pace does not depend on the frame rate: at
  // speed 1 and 0.02 s per frame the seagull may advance 0.02 units.
  if (WaypointPath::StepToward(GetTransform(), path->Point(CurrentWayPointID), speed * dt, rotationSpeed * dt,
                               reachDistance)) {
    ++CurrentWayPointID;
    // The path loops: with 6 points, the index after 5 becomes 6, equals the count and returns to
    // 0.
    if (CurrentWayPointID >= path->Count()) CurrentWayPointID = 0;
  }
}

// NOTE: a view volume sweeping over a seagull that stands still catches it too: only isStart matters.
void MoveOnPathScript::OnTriggerEnter(Collider& other) {
  if (!isStart || !IsDayMission()) return;
  SceneObject& o = other.Object();
  if (o.tag == "RedView") {
    // Lowered before the sequence starts, so a second volume entered during the 2.8 s of Fail, or
    // the food itself, cannot start another ending.
    isStart = false;
    StartSequence(Fail(Handle<SceneObject>(&o)));
  } else if (o.name == "FoodToCatch") {
    isStart = false;
    StartSequence(Win());
  }
}

// ---- the play

void MoveOnPathScript::StartLevel() {
  Engine& engine = GetEngine();
  const bool retry = engine.Save().GetInt(save_keys::kFailRetry) == 1;
  // The last argument is true only on a first play whose stored stage is 0 or 1; a finished
  // tutorial (2) or a retry passes false.
  TutorialStage::Resume(engine, kTutoKey, kLastTutoStage, !retry && engine.Save().GetInt(kTutoKey) <= kLastTutoStage);
  if (!retry) {
    StartSequence(SearchTarget());
    return;
  }
  SetUpFood();
  isStart = true;
  FollowSeagull();
  Show(Restart, true);
}

// The opening of a first play: 2 s on the food, 2 s for the camera to come back to its former
// target, then play starts. isStart stays false until then, so a finger already on the screen does
// not move the seagull during the preview.
Sequence MoveOnPathScript::SearchTarget() {
  Engine& engine = GetEngine();
  SetUpFood();
  SmoothFollow* rig = SmoothFollow::MainRig(engine);
  // Kept before the target is replaced, because the way back after the preview needs it.
  const Handle<SceneObject> seagull = rig ? rig->Target : Handle<SceneObject>();
  if (rig) {
    rig->Target = engine.Find("Pos");
    if (!rig->Target) Log::Warning("MoveOnPathScript: no \"Pos\" to preview the food from");
    rig->defaultDistance = kPreviewOffset;
    rig->speed = 30.0f;
  }
  co_await WaitSeconds{2.0f};
  // The rig is looked up again, since the pointer from before the wait may no longer be valid.
  if ((rig = SmoothFollow::MainRig(engine))) rig->Target = seagull;
  co_await WaitSeconds{2.0f};
  FollowSeagull();
  isStart = true;
  Show(Restart, true);
  // The overlay comes 1 s into play, 5 s after the press of start.
  co_await WaitSeconds{1.0f};
  kTutorial.Start(*this, Tuto);
}

// NOTE: the rig follows the seagull's place through a view that faces the food, not the seagull itself:
// the offset is in the target's axes, and a camera turning with every bend of the path loses the food.
void MoveOnPathScript::FollowSeagull() {
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine())) {
    rig->Target = &GoalView::Attach(Object(), kViewName, GetEngine().Find("FoodToCatch")).Object();
    rig->speed = 20.0f;
    rig->defaultDistance = kSneakOffset;
  }
}

// Shared by both endings. The overlay is hidden here as well because an attempt can end before its
// 2 s are over.
void MoveOnPathScript::EndPlay() {
  Show(Restart, false);
  if (!Tuto.empty()) Show(Tuto[0], false);
}

void MoveOnPathScript::SetUpFood() {
  SceneObject* food = GetEngine().Find("FoodToCatch");
  if (!food) {
    Log::Warning("MoveOnPathScript: no \"FoodToCatch\" in the day's variant");
    return;
  }
  const int count = food->ChildCount();
  // Hidden before the draw, since the draw may pick child 3 again and must then leave it visible.
  Show(food->Child(3), false);
  // The upper bound is exclusive: with 8 children the draw is from 3 to 5, leaving out the last
  // two. With 5 or fewer there is no choice and child 3 is used.
  const int r = count > 5 ? GetEngine().random.Range(3, count - 2) : 3;
  Show(food->Child(r), true);
}

Sequence MoveOnPathScript::Fail(Handle<SceneObject> other) {
  Engine& engine = GetEngine();
  SceneObject* volume = other.Get();
  // The view volume sits two levels below the person group, so the group is its parent's parent.
  // The model in use is the group's child at index nbr.
  SceneObject* group = volume && volume->Parent() ? volume->Parent()->Parent() : nullptr;
  Handle<PeopleScript> person = group ? group->GetComponent<PeopleScript>() : nullptr;
  Handle<SceneObject> model = person ? group->Child(person->nbr) : nullptr;
  if (!person) Log::Warning("MoveOnPathScript: the view volume that caught the seagull is no person's grandchild");
  // Set before the first wait, so the person counts as the catcher from the moment of the catch.
  if (person) person->isCatch = true;
  EndPlay();
  Show(Flash, true);
  engine.GetHaptics().Pulse(HapticPulse::Failure);
  co_await WaitSeconds{0.5f};
  // Handles are resolved again after each wait, as the model may have been destroyed in between.
  if (SceneObject* m = model.Get())
    if (auto* animator = m->GetComponent<AnimationController>()) animator->SetTrigger("Throw");
  co_await WaitSeconds{0.3f};
  // The cage appears 1 unit above the person's model or, when no person was found, above the
  // seagull, so the loss still plays out.
  const Vec3 from = model ? model->transform.Position() : GetTransform().Position();
  Handle<SceneObject> cage = SpawnShown(engine, Cage.Get(), from + Vec3(0.0f, 1.0f, 0.0f));
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine); rig && cage) {
    rig->Target = cage;
    rig->defaultDistance = kCageOffset;
  }
  co_await WaitSeconds{2.0f};
  // The waits up to here add up to 0.5 + 0.3 + 2.0 = 2.8 s, the value of kCatchToFail; changing
  // one means changing the other.
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  Show(ChildAt(cage, 2), true);
  if (person) person->isCatch = true;
  co_await WaitSeconds{0.5f};
}

// Unlike Fail, reports its result without waiting. The tutorial is stored as done here and not in
// Fail, so a loss does not complete it.
Sequence MoveOnPathScript::Win() {
  Engine& engine = GetEngine();
  EndPlay();
  Show(ChildAt(engine.Find("FoodToCatch"), 2), true);
  if (AnimationController* animator = seagullAnimator.Get()) {
    animator->SetFloat("Forward", 0.0f);
    animator->SetBool("IsEating", true);
  }
  engine.GetHaptics().Pulse(HapticPulse::Success);
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  co_await WaitSeconds{0.5f};
}

// ---- the tutorial

bool MoveOnPathScript::IsDayMission() const {
  // Without a controller this is false, and OnTriggerEnter then ignores both the view volumes and
  // the food.
  const GameController* controller = GameController::Of(GetEngine());
  return controller && controller->miniGame == "StealGame";
}

SG_REGISTER_COMPONENT(MoveOnPathScript, t) {
  t.Field("Flash", &MoveOnPathScript::Flash);
  t.Field("StealGame", &MoveOnPathScript::StealGame);
  t.Field("CurrentWayPointID", &MoveOnPathScript::CurrentWayPointID);
  t.Field("speed", &MoveOnPathScript::speed);
  t.Field("speedAnim", &MoveOnPathScript::speedAnim);
  t.Field("reachDistance", &MoveOnPathScript::reachDistance);
  t.Field("rotationSpeed", &MoveOnPathScript::rotationSpeed);
  t.Field("Cage", &MoveOnPathScript::Cage);
  t.Field("Tuto", &MoveOnPathScript::Tuto);
  t.Field("Restart", &MoveOnPathScript::Restart);
  t.Method("StartLevel", &MoveOnPathScript::StartLevel);
  t.Method("SearchTarget", &MoveOnPathScript::SearchTarget);
}

}  // namespace sg
