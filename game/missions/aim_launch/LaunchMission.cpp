/*
 * Runs the common course of a mission: staging, start, aim, release, end. OnStart sets up the
 * preview world, camera, launcher and targets; StartLevel then sets isStart, which lets OnFrame
 * read the aim until StopPlaying clears it. A lifted finger reaches the derived mission through
 * Released, and ThrowOnRelease can turn it into a ShootE sequence. StopPlaying and FinishGame are
 * separate steps: neither calls the other.
 */
#include "game/missions/aim_launch/LaunchMission.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Joystick.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/UIManager.h"
#include "game/missions/aim_launch/LauncherAim.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {

void LaunchMission::OnStart() {
  Engine& engine = GetEngine();
  preview.Open(engine, setup_.previewScene);
  PlaceCamera();
  FindLauncher();
  totalPeople = MarkTargets(engine, Arrow.Get(), setup_.marker);
  AfterStart();
}

void LaunchMission::PlaceCamera() {
  Engine& engine = GetEngine();
  // The rig is the camera's parent, so moving it carries the camera along and keeps the camera's
  // local offset.
  if (SceneObject* rig = Object().Parent()) PlaceAtMarker(engine, *rig, setup_.cameraMarker);
  else Log::Warning(Type().name + ": the main camera has no rig above it to place at " + setup_.cameraMarker);
  if (setup_.fieldOfView <= 0.0f) return;
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = setup_.fieldOfView;
}

// Steps whatever isStart says, so the scene's bodies keep moving before the start and after
// StopPlaying.
void LaunchMission::OnPhysicsStep() { preview.StepMain(GetEngine()); }

void LaunchMission::OnFrame() {
  KeepLineOnLauncher();
  if (!isStart) return;
  SceneObject* aimed = Aimed();
  if (aimed && AimLauncher(GetEngine(), *aimed, variableJoystick.Get(), lastDir, canShoot)) Released();
}

void LaunchMission::StartLevel() {
  isStart = true;
  canShoot = true;
  widget::Show(UI, true);
  Joystick* stick = variableJoystick.Get();
  ShowUnseenJoystick(stick ? &stick->Object() : nullptr);
  // NOTE: the release of the press of start reaches the aim in this same frame and takes the launcher's
  // angles as the aim; putting the launcher at its initial aim first makes that the aim from the first
  // frame, whatever its angles in the scene, and the first preview is taken from it.
  if (SceneObject* aimed = Aimed()) aimed->transform.SetEulerAngles(lastDir);
  KeepLineOnLauncher();
  predict();
  StartOwnFlow();
  if (GetEngine().Save().GetInt(setup_.tutoKey) == 0) TutoStep();
}

void LaunchMission::predict() {
  const SceneObject* projectile = ProjectileTemplate();
  LineRenderer* line = lineRenderer.Get();
  if (!projectile || !line) {
    Log::Warning(Type().name + ": no projectile template or no line to preview its path");
    return;
  }
  preview.Predict(GetEngine(), *projectile, setup_.rule, setup_.previewShowsFirstChild, *line, maxIterations);
}

void LaunchMission::KeepLineOnLauncher() {
  LineRenderer* line = lineRenderer.Get();
  const SceneObject* aimed = Aimed();
  // A line that sits on the aimed object itself already moves with it, so there is nothing to
  // copy.
  if (!line || !aimed || &line->Object() == aimed) return;
  Transform& holder = line->Object().transform;
  holder.SetPosition(aimed->transform.Position());
  holder.SetEulerAngles(aimed->transform.EulerAngles());
}

void LaunchMission::FindLineHolder(const std::string& path) {
  // A missing holder leaves lineRenderer null; predict then warns and draws nothing.
  SceneObject* holder = GetEngine().Find("LineRendrer");
  lineRenderer = holder ? holder->GetComponent<LineRenderer>() : nullptr;
  if (!lineRenderer) Log::Warning(Type().name + ": no \"LineRendrer\" with a line renderer for " + path);
}

// With canShoot set, the first release finds firstTime false and only sets it; the second starts
// ShootE. A release while canShoot is false throws nothing.
void LaunchMission::ThrowOnRelease() {
  if (canShoot && firstTime) StartSequence(ShootE());
  else firstTime = true;
}

// Ends at once, so a mission that does not override it throws nothing.
Sequence LaunchMission::ShootE() { co_return; }

void LaunchMission::StopPlaying() {
  widget::Show(UI, false);
  isStart = false;
  canShoot = false;
}

void LaunchMission::SpawnPerfect() {
  if (UIManager* ui = OnMainCamera<UIManager>(GetEngine())) ui->SpawnPerfect();
}

void LaunchMission::FinishGame(bool win) {
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(win);
  else Log::Warning(Type().name + ": no GameController on the main camera to end the mission");
}

void LaunchMission::TutoStep() {
  // On a first play, stage 0 shows the overlay and starts the wait, then Advance moves the stage
  // on; 1.5 s later WaitTuto calls again, and stage 1 hides the overlay. Advance comes after both
  // tests, so one call does not show and hide it together.
  TutorialStage tuto(GetEngine(), setup_.tutoKey, Tuto);
  if (tuto.stage == 1) tuto.Show(0, false);
  if (tuto.stage == 0) {
    tuto.Show(0, true);
    StartSequence(WaitTuto(1.5f));
  }
  tuto.Advance();
}

Sequence LaunchMission::WaitTuto(float time) {
  co_await WaitSeconds{time};
  TutoStep();
}

}  // namespace sg
