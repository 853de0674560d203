/*
 * Supplies the ring-throwing part of a LaunchMission. FindLauncher gets the ring from the scene,
 * ShootE throws it and has WatchShot follow it, and TouchPeople counts rescues down to the win.
 */
#include "game/missions/save_people/SavePeopleGame.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/missions/save_people/BuoyScript.h"

namespace sg {
namespace {

// The throw's axis rises 0.5 for each unit along negative x, about 27 degrees above level.
const LaunchSetup kSetup{
    .previewScene = "PredictionSave",
    .tutoKey = save_keys::kTutoSavePeople,
    .cameraMarker = "CamSavePos",
    .rule = {.axis = {-1.0f, 0.5f, 0.0f}, .impulse = 2.5f},
    .previewShowsFirstChild = false,
    .marker = {.localPosition = {0.0f, 1.7f, 0.0f}, .factor = 1.0f},
    .initialAim = {0.0f, 0.0f, 0.0f},
};

}  // namespace

SavePeopleGame::SavePeopleGame() : LaunchMission(kSetup) {}

// A missing holder leaves Ring null with a warning, and the line holder is still looked up.
void SavePeopleGame::FindLauncher() {
  Engine& engine = GetEngine();
  RingHolder = engine.Find("SaveO");
  Ring = RingHolder ? RingHolder->Child(0) : nullptr;
  if (!Ring) Log::Warning("SavePeopleGame: no ring (first child of \"SaveO\") to throw");
  FindLineHolder("the ring's path");
}

Sequence SavePeopleGame::ShootE() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  engine.GetSound().Play("Ring");
  // With no ring the pulse and sound have already played, but nothing is thrown or watched.
  if (SceneObject* ring = Ring.Get()) {
    SceneObject& thrown = LaunchShot(engine, *ring, Setup().rule, true);
    // Enabling the script starts the ring's 2 s countdown, so it must happen at the throw and not
    // earlier.
    if (auto* buoy = thrown.GetComponent<BuoyScript>())
      buoy->SetEnabled(true);
    else
      Log::Warning("SavePeopleGame: the thrown ring has no BuoyScript; it never goes inert");
    StartSequence(WatchShot(&thrown));
  }
  co_await WaitSeconds{0.1f};
}

// NOTE: a rescue after the win (a ring still in the air) counts below zero and ends the mission again,
// which the controller ignores.
void SavePeopleGame::TouchPeople() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Success);
  SpawnPerfect();
  CountHit();
  // With 3 people left, two rescues bring this to 1 and return below; the third reaches 0 and
  // wins.
  --totalPeople;
  if (totalPeople > 0) {
    SpawnPerfect();
    return;
  }
  StopPlaying();
  FinishGame(true);
}

// True once a person has caught the ring; a shot without a BuoyScript counts as not held.
bool SavePeopleGame::HeldByTarget(const SceneObject& shot) const {
  const auto* buoy = shot.GetComponent<BuoyScript>();
  return buoy && buoy->isTouch;
}

SG_REGISTER_COMPONENT(SavePeopleGame, t) {
  LaunchMission::RegisterShared(t);
  t.Field("PA", &SavePeopleGame::PA);
  t.Method("TouchPeople", &SavePeopleGame::TouchPeople);
  t.Method("ShootE", &SavePeopleGame::ShootE);
}

}  // namespace sg
