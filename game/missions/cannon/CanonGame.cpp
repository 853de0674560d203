#include "game/missions/cannon/CanonGame.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/missions/poop/PoopProjectile.h"
#include "game/seagull/PoopSplash.h"

namespace sg {
namespace {

const LaunchSetup kSetup{
    .previewScene = "Prediction",
    .tutoKey = save_keys::kTutoCanon,
    .cameraMarker = "CamCanonPos",
    .fieldOfView = 85.0f,
    .rule = {.axis = {0.0f, -1.0f, 0.0f}, .impulse = 30.0f},
    .previewShowsFirstChild = true,
    .marker = {.localPosition = {0.0f, 2.0f, 0.0f}, .factor = 3.0f},
    .initialAim = {0.0f, 0.0f, 0.0f},
};

}  // namespace

CanonGame::CanonGame() : LaunchMission(kSetup) {}

void CanonGame::FindLauncher() {
  Engine& engine = GetEngine();
  Bazooka = engine.Find("Bazooka");
  Poop = Bazooka ? Bazooka->Child(1) : nullptr;
  if (!Poop) Log::Warning("CanonGame: no shell template (second child of \"Bazooka\") to fire");
  FindLineHolder("the shells' path");
}

void CanonGame::OnFrame() {
  LaunchMission::OnFrame();
  if (!isStart || !GetEngine().input.KeyDown(Key::Space)) return;
  SceneObject* shell = Poop.Get();
  if (!shell) return;
  // A copy of the shared rule, so the scale set here leaves the shots made by Shoot unchanged.
  LaunchRule rule = Setup().rule;
  rule.scale = kKeyShotScale;
  LaunchShot(GetEngine(), *shell, rule, false);
}

Sequence CanonGame::ShootE() {
  SceneObject* launcher = Bazooka.Get();
  if (auto* animator = launcher ? launcher->GetComponent<AnimationController>() : nullptr)
    animator->Play("Bazooka");
  else
    Log::Warning("CanonGame: \"Bazooka\" has no animation controller to fire with");
  co_await WaitSeconds{kFirePoll};
  if (canShoot) StartSequence(ShootE());
}

void CanonGame::Shoot() {
  GetEngine().GetSound().Play("Shell");
  if (SceneObject* shell = Poop.Get()) StartSequence(WatchShot(&LaunchShot(GetEngine(), *shell, Setup().rule, false)));
}

// NOTE: a catch after the win (a shell still in the air) counts below zero and ends the mission again,
// which the controller ignores.
void CanonGame::TouchPeople() {
  CountHit();
  --totalPeople;
  if (totalPeople > 0) {
    SpawnPerfect();
    return;
  }
  StopPlaying();
  FinishGame(true);
}

// NOTE: by the splash's own rule (PeopleInSplash), but with a margin (kSureSplash of the template's
// radius): the line's end is where the shell enters the target area and splashes, and a person at the
// rim of the splash is caught or not by a hair.
bool CanonGame::EndsOnTarget(const SceneObject* stoppedBy, Vec3 end) {
  const SceneObject* shell = Poop.Get();
  const auto* splash = shell ? shell->GetComponent<PoopProjectile>() : nullptr;
  if (!stoppedBy || stoppedBy->name != "PoopDetect2" || !splash) return false;
  return !PeopleInSplash(GetEngine(), end, kSureSplash * splash->radius).empty();
}

SG_REGISTER_COMPONENT(CanonGame, t) {
  LaunchMission::RegisterShared(t);
  t.Method("Shoot", &CanonGame::Shoot);
  t.Method("TouchPeople", &CanonGame::TouchPeople);
  t.Method("ShootE", &CanonGame::ShootE);
}

}  // namespace sg
