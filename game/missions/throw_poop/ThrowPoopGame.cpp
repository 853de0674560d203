#include "game/missions/throw_poop/ThrowPoopGame.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"

namespace sg {
namespace {

const LaunchSetup kSetup{
    .previewScene = "PredictionThrowPoop",
    .tutoKey = save_keys::kTutoThrowPoop,
    .cameraMarker = "CamThrowPoopPos",
    .fieldOfView = 85.0f,
    .rule = {.axis = {0.0f, -1.0f, 0.0f}, .impulse = 25.0f},
    .previewShowsFirstChild = true,
    .marker = {.localPosition = {0.0f, 2.0f, 0.0f}, .factor = 1.8f, .byFirstChildHeight = true},
    .initialAim = {0.0f, 90.0f, 0.0f},
    // NOTE: with the stick's radius in ThrowPoopHud (450 canvas units) this is about 3 cm of landing per
    // pixel of drag near the people: a finger can aim. The full 30 degrees over the shared HUD's 150 made
    // it about 10 cm, and a metre on a small window.
    .aimRange = {30.0f, 45.0f},
};

}  // namespace

ThrowPoopGame::ThrowPoopGame() : LaunchMission(kSetup) {}

void ThrowPoopGame::FindLauncher() {
  Engine& engine = GetEngine();
  obstacles = engine.Find("Obstacles");
  PoopToThrow = engine.Find("PoopToThrow");
  SceneObject* launcher = PoopToThrow.Get();
  // Without a launcher the line and the template stay unset, and Shoot then launches nothing.
  if (!launcher) {
    Log::Warning("ThrowPoopGame: no \"PoopToThrow\" in the scene; there is nothing to throw from");
    return;
  }
  lineRenderer = launcher->GetComponent<LineRenderer>();
  Poop = launcher->Child(0);
}

// Each round starts its successor as a new sequence, so one call keeps the loop going; a second
// call would run two loops side by side.
Sequence ThrowPoopGame::Prediction() {
  co_await WaitSeconds{kPreviewPeriod};
  predict();
  StartSequence(Prediction());
}

// The throw happens at once; the 0.1 s only keeps the sequence open afterwards.
Sequence ThrowPoopGame::ShootE() {
  Shoot();
  co_await WaitSeconds{0.1f};
}

void ThrowPoopGame::Shoot() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  engine.GetSound().Play("PoopRelease");
  if (SceneObject* poop = Poop.Get()) StartSequence(WatchShot(&LaunchShot(engine, *poop, Setup().rule, true)));
}

// NOTE: a hit after the win (a throw still in the air) counts below zero and starts Win again; the
// controller ends a mission once.
void ThrowPoopGame::TouchPeople() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Success);
  SpawnPerfect();
  CountHit();
  --totalPeople;
  if (totalPeople > 0) {
    SpawnPerfect();
    return;
  }
  StartSequence(Win());
  StopPlaying();
}

Sequence ThrowPoopGame::Win() {
  co_await WaitSeconds{kWinDelay};
  FinishGame(true);
}

bool ThrowPoopGame::StopsLine(const SceneObject& object, bool trigger) const {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == obstacles.Get()) return false;
  return LaunchMission::StopsLine(object, trigger);
}

void ThrowPoopGame::copyAllObstacles() { preview.CopyObstacles(GetEngine(), obstacles.Get()); }

void ThrowPoopGame::killAllObstacles() { preview.KillObstacles(GetEngine()); }

void ThrowPoopGame::OnDestroy() { killAllObstacles(); }

SG_REGISTER_COMPONENT(ThrowPoopGame, t) {
  LaunchMission::RegisterShared(t);
  t.Field("PA", &ThrowPoopGame::PA);
  t.Field("Poopface", &ThrowPoopGame::Poopface);
  t.Field("Poopbody", &ThrowPoopGame::Poopbody);
  t.Method("TouchPeople", &ThrowPoopGame::TouchPeople);
  t.Method("Shoot", &ThrowPoopGame::Shoot);
  t.Method("ShootE", &ThrowPoopGame::ShootE);
  t.Method("Prediction", &ThrowPoopGame::Prediction);
  t.Method("copyAllObstacles", &ThrowPoopGame::copyAllObstacles);
  t.Method("killAllObstacles", &ThrowPoopGame::killAllObstacles);
}

}  // namespace sg
