#include "game/missions/aim_launch/LaunchMission.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Joystick.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/aim_launch/LauncherAim.h"
#include "game/missions/aim_launch/LineContact.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {

void LaunchMission::OnStart() {
  Engine& engine = GetEngine();
  preview.Open(engine, setup_.previewScene);
  PlaceCamera();
  FindLauncher();
  if (const LineRenderer* line = lineRenderer.Get()) lineColour_ = line->material.color;
  totalPeople = MarkTargets(engine, Arrow.Get(), setup_.marker);
  targets_ = totalPeople;
  ShowCounter();
  AfterStart();
}

void LaunchMission::PlaceCamera() {
  Engine& engine = GetEngine();
  if (SceneObject* rig = Object().Parent())
    PlaceAtMarker(engine, *rig, setup_.cameraMarker);
  else
    Log::Warning(Type().name + ": the main camera has no rig above it to place at " + setup_.cameraMarker);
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
  if (!aimed) return;
  const bool released = AimLauncher(GetEngine(), *aimed, variableJoystick.Get(), lastDir, canShoot, setup_.aimRange);
  KeepAimInLimits(*aimed);
  FollowAim();
  if (released) Released();
}

// NOTE: the angles a drag starts from (lastDir) are read from the aimed object, so they stay within too.
void LaunchMission::KeepAimInLimits(SceneObject& aimed) const {
  const Vec3 now = aimed.transform.EulerAngles();
  const Vec3 centre = setup_.initialAim;
  const float limit = setup_.aimLimit;
  const float yaw = centre.y + glm::clamp(DeltaAngle(centre.y, now.y), -limit, limit);
  const float tilt = centre.z + glm::clamp(DeltaAngle(centre.z, now.z), -limit, limit);
  if (std::abs(DeltaAngle(now.y, yaw)) + std::abs(DeltaAngle(now.z, tilt)) > 1e-4f)
    aimed.transform.SetEulerAngles(Vec3(now.x, yaw, tilt));
}

void LaunchMission::FollowAim() {
  const SceneObject* aimed = Aimed();
  if (!aimed) return;
  const Vec3 now = aimed->transform.EulerAngles();
  if (glm::length(now - previewedAim_) < 1e-3f) return;
  KeepLineOnLauncher();
  predict();
}

void LaunchMission::StartLevel() {
  TutorialStage::ResumeUntilWon(GetEngine(), setup_.tutoKey, OverlayTutorial::kLastStage);
  isStart = true;
  canShoot = true;
  widget::Show(UI, true);
  widget::Show(Hud("Restart"), true);
  widget::Show(Hud("Panel/Missed"), false);
  ShowCounter();
  Joystick* stick = variableJoystick.Get();
  ShowUnseenJoystick(stick ? &stick->Object() : nullptr);
  // NOTE: the release of the press of start reaches the aim in this same frame and takes the launcher's
  // angles as the aim; putting the launcher at its initial aim first makes that the aim from the first
  // frame, whatever its angles in the scene, and the first preview is taken from it.
  if (SceneObject* aimed = Aimed()) aimed->transform.SetEulerAngles(lastDir);
  KeepLineOnLauncher();
  predict();
  StartOwnFlow();
  Tutorial().Start(*this, Tuto);
}

void LaunchMission::predict() {
  const SceneObject* projectile = ProjectileTemplate();
  LineRenderer* line = lineRenderer.Get();
  if (!projectile || !line) {
    Log::Warning(Type().name + ": no projectile template or no line to preview its path");
    return;
  }
  if (const SceneObject* aimed = Aimed()) previewedAim_ = aimed->transform.EulerAngles();
  preview.Predict(GetEngine(), *projectile, setup_.rule, setup_.previewShowsFirstChild, *line, maxIterations);
  const SceneObject* stoppedBy =
      CutAtFirstContact(GetEngine(), *line, {.launcher = Aimed(), .shot = projectile, .reach = ShotReach(*projectile)},
                        [this](const SceneObject& object, bool trigger) { return StopsLine(object, trigger); });
  const std::vector<Vec3> points = line->WorldPositions();
  const bool onTarget = !points.empty() && EndsOnTarget(stoppedBy, points.back());
  line->material.color = onTarget ? kOnTargetColour : lineColour_;
}

// The radius of the shot's sphere (its own, as launched at the rule's scale); a small default for a
// shot of other shapes.
float LaunchMission::ShotReach(const SceneObject& projectile) const {
  float reach = 0.0f;
  for (const SphereCollider* sphere : projectile.GetComponents<SphereCollider>()) {
    const Vec3 scale = projectile.transform.LossyScale() * setup_.rule.scale;
    reach = std::max(reach, sphere->radius * std::max({scale.x, scale.y, scale.z}));
  }
  return reach > 0.0f ? reach : 0.1f;
}

bool LaunchMission::EndsOnTarget(const SceneObject* stoppedBy, Vec3 /*end*/) {
  return stoppedBy && OnAPerson(*stoppedBy);
}

bool LaunchMission::StopsLine(const SceneObject& object, bool trigger) const { return !trigger || OnAPerson(object); }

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

void LaunchMission::ThrowOnRelease() {
  if (canShoot && firstTime)
    StartSequence(ShootE());
  else
    firstTime = true;
}

// Ends at once, so a mission that does not override it throws nothing.
Sequence LaunchMission::ShootE() { co_return; }

void LaunchMission::StopPlaying() {
  widget::Show(UI, false);
  widget::Show(Hud("Restart"), false);
  isStart = false;
  canShoot = false;
}

SceneObject* LaunchMission::Hud(const char* path) const {
  SceneObject* panel = UI.Get();
  SceneObject* hud = panel ? panel->Parent() : nullptr;
  return hud ? hud->FindByPath(path) : nullptr;
}

void LaunchMission::ShowCounter() {
  widget::SetText(Hud("Panel/Counter/Text"), std::to_string(hits_) + "/" + std::to_string(targets_));
}

// NOTE: hits after the win (a shot still in the air) are not shown past the total.
// NOTE: the line is taken again at the next frame (not here, inside the physics step that made the hit):
// it must stop showing green on the person just reached.
void LaunchMission::CountHit() {
  lastHitAt_ = GetEngine().time.time;
  previewedAim_ = Vec3(1e9f);
  if (hits_ < targets_) ++hits_;
  ShowCounter();
}

namespace {

constexpr double kLongestFlight = 4.0;  // seconds; a shot still flying by then missed
constexpr float kFalling = -1.0f;       // m/s down: the shot is on its way down
constexpr float kStopped = -0.5f;       // ...and once it falls slower than this, it came down on something
constexpr double kHitJustNow = 0.2;     // a shot gone this soon after a hit was that hit
constexpr float kClearAfter = 1.0f;     // seconds a missed shot stays in sight

}  // namespace

// NOTE: a shot that came down is told by its fall ending (a landing or a bounce), not by its stopping:
// a ball on flat ground rolls on for ever.
Sequence LaunchMission::WatchShot(Handle<SceneObject> shot) {
  Engine& engine = GetEngine();
  const double from = engine.time.time;
  bool falling = false;
  while (SceneObject* flying = shot.Get()) {
    const auto* body = flying->GetComponent<RigidBody>();
    if (!body || engine.time.time - from >= kLongestFlight || flying->transform.Position().y < -20.0f) break;
    const float down = body->Velocity().y;
    if (falling && down > kStopped) break;
    falling = falling || down < kFalling;
    co_await WaitSeconds{0.0f};
  }
  SceneObject* lying = shot.Get();
  const bool hit = lying ? HeldByTarget(*lying) : engine.time.time - lastHitAt_ < kHitJustNow;
  if (hit) co_return;
  SayMissed();
  if (lying && !KeepsMissedShots()) engine.Destroy(lying, kClearAfter);
}

void LaunchMission::SayMissed() {
  if (!isStart) return;
  StartSequence(FlashMissed());
}

Sequence LaunchMission::FlashMissed() {
  ++missFlash_;
  widget::Show(Hud("Panel/Missed"), true);
  co_await WaitSeconds{kMissedShown};
  if (--missFlash_ == 0) widget::Show(Hud("Panel/Missed"), false);
}

void LaunchMission::SpawnPerfect() { sg::SpawnPerfect(GetEngine()); }

void LaunchMission::FinishGame(bool win) {
  if (win) TutorialStage::Finish(GetEngine(), setup_.tutoKey, OverlayTutorial::kLastStage);
  if (GameController* controller = GameController::Of(GetEngine()))
    controller->FinishGame(win);
  else
    Log::Warning(Type().name + ": no GameController on the main camera to end the mission");
}

OverlayTutorial LaunchMission::Tutorial() const { return {.key = setup_.tutoKey, .seconds = kTutorialShown}; }

}  // namespace sg
