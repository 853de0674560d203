/*
 * Walks the seagull along a waypoint route, turns presses into knock-outs of its pursuers and ends
 * the run with a win or a loss. OnStart finds the route and puts the seagull on it; there it
 * stands until StartLevel sets isStart, after which a frame walks first and then looks for a tap.
 * Walk detects the win, OnCollisionEnter the loss. Both clear isStart, call EndPlay and
 * StopPursuers, and leave the timed rest to a sequence that reports to GameController.
 */
#include "game/missions/escape/EscapeGame.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/common/GoalView.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"
#include "game/missions/common/WaypointPath.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoEscape;
constexpr Vec3 kStagedOffset{2.0f, 1.44f, -4.0f};
constexpr Vec3 kRunOffset{0.0f, 4.5f, 8.5f};  // ahead and high: pursuers beside the seagull show too
constexpr Vec3 kWonOffset{0.0f, 1.44f, -4.0f};
constexpr float kTapReach = 500.0f;
constexpr const char* kViewName = "EscapeGamePos";  // the staging marker on the seagull
constexpr float kKnockOut = 1.5f;                   // seconds a knocked-out pursuer stands (PeopleScript::WaitWakeUp)

using widget::ChildAt;
using widget::Show;

void SetRigOffset(Engine& engine, Vec3 offset) {
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->defaultDistance = offset;
}

}  // namespace

// ---- moments

void EscapeGame::OnStart() {
  Engine& engine = GetEngine();
  Show(engine.Find("PoopDetect"), false);
  Show(engine.Find("PoopDetect2"), false);
  SetRigOffset(engine, kStagedOffset);
  seagullAnimator = Object().GetComponent<AnimationController>();
  SceneObject* route = ChildAt(Variant(), 0);
  PathToFollow = route ? route->GetComponent<WaypointPath>() : nullptr;
  WaypointPath* path = PathToFollow.Get();
  if (!path || path->Count() == 0) {
    Log::Error("EscapeGame: no route (a WaypointPath) on the first child of the day's variant of Game");
    // An empty route is treated like a missing one: the null handle keeps OnFrame from calling
    // Walk, which would ask for a point that does not exist.
    PathToFollow = nullptr;
  } else {
    if (CurrentWayPointID < 0 || CurrentWayPointID >= path->Count()) {
      Log::Warning("EscapeGame: CurrentWayPointID lies outside the route; the seagull starts on waypoint 0");
      CurrentWayPointID = 0;
    }
    GetTransform().SetPosition(path->Point(CurrentWayPointID));
    path->Draw();
  }
  // Enlarges the areas Tap looks for by tag. The factor multiplies the present scale, so a second
  // run over the same objects would give 2.25, not 1.5.
  for (SceneObject* target : engine.FindAllWithTag("Target")) target->transform.localScale *= 1.5f;
}

void EscapeGame::OnFrame() {
  if (won_) return;
  AnimationController* animator = seagullAnimator.Get();
  if (!isStart || !PathToFollow) {
    if (animator) animator->SetFloat("Forward", 0.0f);
    return;
  }
  if (animator) {
    animator->speed = speedAnim;
    animator->SetFloat("Forward", speedAnim);
  }
  Walk();
  // Walk may have won in this very frame. A tap handled now would reach StopAllSequences in
  // KnockOut and cancel the WinGame just started, before it reports the result.
  if (!won_) Tap();
}

// Relies on OnFrame having checked PathToFollow. At speed 1 and rotationSpeed 5, a frame of 0.02 s
// gives a step of 0.02 units and a turning factor of 0.1.
void EscapeGame::Walk() {
  WaypointPath& path = *PathToFollow;
  const float dt = Time().deltaTime;
  if (WaypointPath::StepToward(GetTransform(), path.Point(CurrentWayPointID), speed * dt, rotationSpeed * dt,
                               reachDistance))
    ++CurrentWayPointID;
  // With 6 waypoints (0 to 5), reaching waypoint 4 raises the index to 5, which is no longer below
  // 5, so the run is won. The index then moves past the last point, and won_ keeps OnFrame from
  // using it again.
  if (CurrentWayPointID < path.Count() - 1) return;
  ++CurrentWayPointID;
  won_ = true;
  isStart = false;
  EndPlay();
  StopPursuers();
  StartSequence(WinGame());
}

void EscapeGame::Tap() {
  Engine& engine = GetEngine();
  Camera* camera = Camera::Main(engine);
  if (!engine.input.pointer.down || !camera) return;
  const Ray ray = camera->ScreenPointToRay(engine.input.pointer.position);
  RaycastHit hit;
  if (Raycast(engine, ray.origin, ray.direction, kTapReach, hit) && hit.object && hit.object->tag == "Target")
    KnockOut(*hit.object);
}

// Takes the tapped area, not the person: the "Hit" animation plays on the target itself, while the
// PeopleScript sits on its parent. Without such a parent the effects and the tutorial step still
// happen.
void EscapeGame::KnockOut(SceneObject& target) {
  Engine& engine = GetEngine();
  if (engine.random.Value() < kPraiseChance) SpawnPerfect(engine);
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  engine.GetSound().Play("Hit");
  if (engine.Save().GetInt(kTutoKey) == 2) TutoStep();
  if (auto* animator = target.GetComponent<AnimationController>()) animator->SetTrigger("Hit");
  PeopleScript* person = target.Parent() ? target.Parent()->GetComponent<PeopleScript>() : nullptr;
  if (person) {
    person->speed = 0.0f;
    // Cancels a wake-up still pending from an earlier knock-out, so a second tap restarts the
    // wait. StartWaking therefore has to come after this.
    person->StopAllSequences();
  }
  StopAllSequences();
  // NOTE: the stars last as long as the knock-out, so repeated knock-outs do not pile them up.
  if (SceneObject* spot = ChildAt(target.Child(2), 0))
    if (SceneObject* effect =
            SpawnShown(engine, Explosion.Get(), target.transform.Position(), kQuatIdentity, spot, kKnockOut))
      effect->transform.localPosition = Vec3(0.0f);
  if (person) person->StartWaking();
}

// NOTE: a knocked-out pursuer still catches: the touch does not look at its state.
void EscapeGame::OnCollisionEnter(const Collision& collision) {
  const GameController* controller = GameController::Of(GetEngine());
  // Testing isStart lets one contact through: another pursuer touching the seagull later finds it
  // false, so Fail is not started twice, and a touch after a win is ignored too.
  if (!controller || controller->miniGame != "EscapeGame" || !isStart) return;
  if (!collision.object || collision.object->tag != "People") return;
  isStart = false;
  EndPlay();
  StopPursuers();
  StartSequence(Fail(Handle<SceneObject>(collision.object)));
}

void EscapeGame::OnDestroy() { EndSlowMotion(); }

// ---- the play

// NOTE: the rig keeps following the staging marker on the seagull, which from now on faces the nest
// instead of turning with every bend of the route: the view stays steady down the way the seagull came.
void EscapeGame::StartLevel() {
  Engine& engine = GetEngine();
  SetRigOffset(engine, kRunOffset);
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine))
    rig->Target = &GoalView::Attach(Object(), kViewName, engine.Find("End")).Object();
  isStart = true;
  if (SceneObject* pursuers = ChildAt(Variant(), 1))
    for (int i = 0; i < pursuers->ChildCount(); ++i)
      if (auto* person = pursuers->Child(i)->GetComponent<PeopleScript>()) person->StartGame();
  // Has to come before the stage is read on the next line: a save left at 1 or 2 by an unfinished
  // run goes back to 0 here, so the tutorial starts again.
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  if (engine.Save().GetInt(kTutoKey) == 0) TutoStep();
}

void EscapeGame::StopPursuers() {
  for (SceneObject* body : GetEngine().FindAllWithTag("People"))
    if (auto* person = body->Parent() ? body->Parent()->GetComponent<PeopleScript>() : nullptr) person->isStart = false;
}

// Timeline from the win: the camera offset changes at once, the nest's first child shows and the
// camera stops following at 0.5 s, and the result is reported at 1.5 s.
Sequence EscapeGame::WinGame() {
  Engine& engine = GetEngine();
  SetRigOffset(engine, kWonOffset);
  co_await WaitSeconds{0.5f};
  Show(ChildAt(engine.Find("End"), 0), true);
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->SetEnabled(false);
  engine.GetHaptics().Pulse(HapticPulse::Success);
  co_await WaitSeconds{1.0f};
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
}

// Timeline from the touch: flash at once, "Throw" at 0.5 s, cage at 0.8 s, result at 2.8 s. P is
// looked up again after the waits, and if it is gone the cage appears above the seagull instead.
Sequence EscapeGame::Fail(Handle<SceneObject> P) {
  Engine& engine = GetEngine();
  Show(Flash, true);
  engine.GetHaptics().Pulse(HapticPulse::Failure);
  co_await WaitSeconds{0.5f};
  if (SceneObject* p = P.Get())
    if (auto* animator = p->GetComponent<AnimationController>()) animator->SetTrigger("Throw");
  co_await WaitSeconds{0.3f};
  const Vec3 from = P ? P->transform.Position() : GetTransform().Position();
  Handle<SceneObject> cage = SpawnShown(engine, Cage.Get(), from + Vec3(0.0f, 1.0f, 0.0f));
  co_await WaitSeconds{2.0f};
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  Show(ChildAt(cage, 2), true);
}

// ---- the tutorial

void EscapeGame::TutoStep() {
  // A call handles one stage and moves on: StartLevel calls at 0 and starts the wait, WaitTuto
  // calls at 1 and brings the overlay and the slow-down, KnockOut calls at 2 and removes both.
  // Advance comes last, so the tests above it see the stage the call began with.
  Engine& engine = GetEngine();
  TutorialStage tuto(engine, kTutoKey, Tuto);
  if (tuto.stage == 2) {
    engine.time.timeScale = 1.0f;
    slowed_ = false;
    tuto.Show(0, false);
  }
  if (tuto.stage == 1) {
    tuto.Show(0, true);
    engine.time.timeScale = kTutoTimeScale;
    slowed_ = true;
  }
  if (tuto.stage == 0) StartSequence(WaitTuto(1.0f));
  tuto.Advance(kLastTutoStage);
}

Sequence EscapeGame::WaitTuto(float time) {
  co_await WaitSeconds{time};
  TutoStep();
}

void EscapeGame::EndPlay() {
  EndSlowMotion();
  if (!Tuto.empty()) Show(Tuto[0], false);
}

// Reached from both EndPlay and OnDestroy; slowed_ makes a second call do nothing and leaves alone
// a time scale this mission did not set.
void EscapeGame::EndSlowMotion() {
  if (!slowed_) return;
  slowed_ = false;
  GetEngine().time.timeScale = 1.0f;
  Log::Info("EscapeGame: the mission ended during the slowed tutorial; the game runs at full speed again");
}

SceneObject* EscapeGame::Variant() const {
  const GameController* controller = GameController::Of(GetEngine());
  return ChildAt(Game, controller ? controller->kind : 0);
}

// PathToFollow, seagullAnimator and isStart are not registered, as the code sets them itself.
SG_REGISTER_COMPONENT(EscapeGame, t) {
  t.Field("Flash", &EscapeGame::Flash);
  t.Field("Game", &EscapeGame::Game);
  t.Field("Explosion", &EscapeGame::Explosion);
  t.Field("CurrentWayPointID", &EscapeGame::CurrentWayPointID);
  t.Field("speed", &EscapeGame::speed);
  t.Field("speedAnim", &EscapeGame::speedAnim);
  t.Field("reachDistance", &EscapeGame::reachDistance);
  t.Field("rotationSpeed", &EscapeGame::rotationSpeed);
  t.Field("Cage", &EscapeGame::Cage);
  t.Field("Tuto", &EscapeGame::Tuto);
  t.Method("StartLevel", &EscapeGame::StartLevel);
  t.Method("TutoStep", &EscapeGame::TutoStep);
}

}  // namespace sg
