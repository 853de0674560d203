#include "game/missions/chase_crow/ChaseCrow.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/common/SteerInput.h"
#include "game/common/WidgetSteps.h"
#include "game/common/WingBeat.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/aim_launch/LaunchRule.h"
#include "game/missions/chase_crow/CrowChasePath.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"
#include "game/seagull/TargetPointer.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoChaseCrow;
constexpr OverlayTutorial kTutorial{.key = kTutoKey, .seconds = 2.0f};
constexpr float kShellScale = 0.8f;

using widget::ChildAt;
using widget::Show;

// Gives null both for a null object and for one without the component, so a single test at the
// caller covers both cases.
AnimationController* AnimatorOf(SceneObject* object) {
  return object ? object->GetComponent<AnimationController>() : nullptr;
}

}  // namespace

// ---- staging and start

void ChaseCrow::OnStart() {
  Engine& engine = GetEngine();
  crowLife = totalCrowLife;
  Crow = engine.Find("Crow");
  if (!Crow) Log::Warning("ChaseCrow: no object \"Crow\" in the scene; the chase has nobody to chase");
  speed = 0.03f;
  speedForward = 0.085f;
  if (auto* body = GetComponent<RigidBody>()) body->useGravity = false;
  if (AnimationController* animator = AnimatorOf(&Object())) {
    animator->SetTrigger("Soar");
    animator->SetBool("IsFlying", true);
  }
  Show(ChildAt(&Object(), 2), true);
  PlaceAtMarker(engine, Object(), "ChaseCrowPos");
  startHeading_ = GetTransform().EulerAngles().y;
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->defaultDistance = {-3.82f, 0.88f, 3.35f};
  StartSequence(FLyMove(*this));
  for (size_t i = 0; i < 2 && i < Bazooka.size(); ++i) Show(Bazooka[i], true);
  IgnoreLayerCollision(engine, kShellLayer, kShellLayer);
}

void ChaseCrow::StartLevel() {
  Engine& engine = GetEngine();
  isStart = true;
  canControl = true;
  dir = {0.0f, -1.0f, 0.0f};
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) {
    rig->defaultDistance = {0.0f, 1.11f, -4.43f};
    rig->speed = 95.0f;
  }
  ShowStick(true);
  if (CrowChasePath* path = Crow ? Crow->GetComponent<CrowChasePath>() : nullptr) path->isStart = true;
  StartSequence(ShootE());
  Show(CrowLifeUI, true);
  PointAtCrow(true);
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  kTutorial.Start(*this, Tuto);
}

// ---- flight and fire

void ChaseCrow::OnPhysicsStep() {
  if (!isStart || !canControl) return;
  const Vec2 axes = SteerAxes(GetEngine(), variableJoystick.Get());
  Transform& t = GetTransform();
  t.Translate({axes.x * speed, axes.y * speed, speedForward}, Space::Self);
  t.RotateAround(t.Position(), {0.0f, 1.0f, 0.0f}, BoundedTurn(axes.x));
  if (AnimationController* animator = AnimatorOf(&Object())) {
    animator->SetFloat("Turn", axes.x);
    animator->SetFloat("UpDown", axes.y * 0.5f);
  }
}

float ChaseCrow::BoundedTurn(float h) const {
  float heading = GetTransform().EulerAngles().y - startHeading_;
  heading = std::remainder(heading, 360.0f);
  const float turned = heading + h * Time().deltaTime * kTurnRate;
  return std::clamp(turned, -kMaxHeading, kMaxHeading) - heading;
}

void ChaseCrow::PointAtCrow(bool on) {
  SceneObject* holder = Pointer.Get();
  if (auto* pointer = holder ? holder->GetComponent<TargetPointer>() : nullptr)
    pointer->Target = on ? Crow : Handle<SceneObject>();
}

Sequence ChaseCrow::ShootE() {
  while (true) {
    for (const Handle<SceneObject>& launcher : Bazooka)
      if (const SceneObject* l = launcher.Get()) Fire(*l);
    // The test follows the wait and precedes the next volley, so nothing more is fired once
    // canControl is cleared.
    co_await WaitSeconds{kShotPeriod};
    if (!canControl) co_return;
  }
}

// The copy keeps the template's gravity setting and is shown (the templates are kept hidden).
void ChaseCrow::Fire(const SceneObject& launcher) {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Light);
  const SceneObject* shell = launcher.Child(1);
  if (!shell) {
    Log::Warning("ChaseCrow: launcher \"" + launcher.name + "\" has no shell template (its second child)");
    return;
  }
  SceneObject& copy = engine.Instantiate(*shell, shell->transform.Position(), kQuatIdentity);
  copy.transform.SetEulerAngles(shell->transform.EulerAngles());
  copy.transform.localScale *= kShellScale;
  copy.SetActive(true);
  // The same 0.8 that shrinks the copy goes into the push as its scale; change kShellScale and
  // both follow.
  PushOff(copy, LaunchRule{.axis = dir, .impulse = kShotImpulse, .scale = kShellScale});
}

// ---- the crow's life, the end

// NOTE: shells still in the air at the end go on hitting the crow (the falling one of a win, the stopped
// one of a loss): they count for nothing. Counted, they would start Win again after a win, and after a
// loss tumble the crow on the fail screen and store the tutorial as done.
void ChaseCrow::CheckCrowLife() {
  if (!isStart) return;
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  --crowLife;
  if (SceneObject* fill = ChildAt(CrowLifeUI, 0))
    widget::SetFill(fill->GetComponent<Image>(), static_cast<float>(crowLife) / static_cast<float>(totalCrowLife));
  // A caw with every tenth hit's praise: the shells themselves come twenty-five a second, too many to hear.
  if (crowLife % 10 == 0) {
    SpawnPerfect(engine);
    engine.GetSound().Play("Caw");
  }
  if (crowLife <= 0) StartSequence(Win());
}

Sequence ChaseCrow::Win() {
  Engine& engine = GetEngine();
  isStart = false;
  canControl = false;
  PointAtCrow(false);
  ShowStick(false);
  DropCrow();
  SetGravity(engine, {0.0f, -10.0f, 0.0f});
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  co_await WaitSeconds{0.5f};
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
}

// The crow tumbles down: free, heavy, spinning, passing through everything, its wings and tail hidden.
void ChaseCrow::DropCrow() {
  SceneObject* crow = Crow.Get();
  if (!crow) return;
  // The route must stop first: left running, it would keep pulling the falling crow toward its
  // waypoint and could still call Lose at the end.
  if (auto* path = crow->GetComponent<CrowChasePath>()) path->isStart = false;
  Random& random = GetEngine().random;
  if (auto* body = crow->GetComponent<RigidBody>()) {
    // Frozen axes would hold the body against the fall and the spin, so they are freed before
    // gravity and torque are applied.
    body->constraints = kFreezeNone;
    body->useGravity = true;
    body->AddTorque({static_cast<float>(random.Range(90, 270)), static_cast<float>(random.Range(90, 270)),
                     static_cast<float>(random.Range(90, 270))});
  }
  if (AnimationController* animator = AnimatorOf(crow)) animator->SetEnabled(false);
  if (auto* collider = crow->GetComponent<Collider>()) collider->isTrigger = true;
  Show(ChildAt(crow, 0), false);
  Show(ChildAt(crow, 3), false);
}

// The launchers stop with the chase, as at the win: left firing at the stopped seagull, they would heap
// shells at one spot for as long as the fail screen is up, every frame dearer than the one before.
void ChaseCrow::Lose() {
  isStart = false;
  canControl = false;
  PointAtCrow(false);
  ShowStick(false);
  Show(Flash, true);
  if (auto* path = Crow ? Crow->GetComponent<CrowChasePath>() : nullptr) path->isStart = false;
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(false);
}

// The stick goes with the chase: left up, it is drawn over the result panel.
void ChaseCrow::ShowStick(bool on) {
  if (Joystick* stick = variableJoystick.Get()) stick->Object().SetActive(on);
}

// ---- the tutorial

SG_REGISTER_COMPONENT(ChaseCrow, t) {
  t.Field("Flash", &ChaseCrow::Flash);
  t.Field("speed", &ChaseCrow::speed);
  t.Field("speedForward", &ChaseCrow::speedForward);
  t.Field("variableJoystick", &ChaseCrow::variableJoystick);
  t.Field("Tuto", &ChaseCrow::Tuto);
  t.Field("Bazooka", &ChaseCrow::Bazooka);
  t.Field("CrowLifeUI", &ChaseCrow::CrowLifeUI);
  t.Field("Pointer", &ChaseCrow::Pointer);
  t.Method("StartLevel", &ChaseCrow::StartLevel);
  t.Method("CheckCrowLife", &ChaseCrow::CheckCrowLife);
  t.Method("Lose", &ChaseCrow::Lose);
}

}  // namespace sg
