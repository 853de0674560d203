#include "game/game_flow/Transition.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"
#include "game/game_flow/SceneLookup.h"

namespace sg {
namespace {

// The scene the closing transition opens: the night interlude once a week's bonus day is won, else the
// location of "SceneSelect".
std::string SceneToOpen(Engine& engine, const GameController* controller) {
  if (controller && controller->win && career::StartsWeek(controller->day)) return career::kNightInterludeScene;
  return career::LocationScene(engine.Save().GetInt(save_keys::kSceneSelect));
}

}  // namespace

void Transition::StartPlaying() {
  if (GameController* controller = GameController::Of(GetEngine())) controller->startPlaying = true;
}

void Transition::StartMiniGame() {
  if (GameController* controller = GameController::Of(GetEngine())) controller->StartDetect();
}

void Transition::LoadScene() {
  Engine& engine = GetEngine();
  GameController* controller = GameController::Of(engine);
  const MissionEntry* entry = controller ? FindMission(controller->miniGame) : nullptr;
  // NOTE: only a lost attempt whose retry was asked for ("Retry" 1) retries in place. The same transition
  // changes location from the menu, and leaves a lost day for the menu: those must load the scene even on
  // a day of a mission that retries in place.
  const bool lost =
      controller && controller->gameFinish && !controller->win && engine.Save().GetInt(save_keys::kRetry) == 1;
  if (!entry || !entry->RetriesInPlace() || !lost) {
    engine.LoadScene(SceneToOpen(engine, controller));
    return;
  }
  if (Component* mission = MissionComponent(*controller, *entry)) CallMethod(*mission, entry->retryMethod);
  if (SceneObject* fail = controller->FailInterface.Get()) fail->SetActive(false);
  Log::Info("Retry");
}

void Transition::Haptic() { GetEngine().GetHaptics().Pulse(HapticPulse::Heavy); }

SG_REGISTER_COMPONENT(Transition, t) {
  t.Method("StartPlaying", &Transition::StartPlaying);
  t.Method("StartMiniGame", &Transition::StartMiniGame);
  t.Method("LoadScene", &Transition::LoadScene);
  t.Method("Haptic", &Transition::Haptic);
}

}  // namespace sg
