/*
 * Slides a mark while the mission's isStart holds and turns its contact with the ring into calls
 * on BananaGame: TutoStep for the tutorial, RightTouch for a peck.
 */
#include "game/missions/banana/TacScript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/UiCollider.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/banana/BananaGame.h"

namespace sg {

void TacScript::OnStart() { mission_ = OnMainCamera<BananaGame>(GetEngine()); }

void TacScript::OnPhysicsStep() {
  const BananaGame* mission = mission_.Get();
  if (mission && mission->isStart) GetTransform().Translate({-speed, 0.0f, 0.0f});
}

void TacScript::OnUiTriggerStay(UiCollider& other) {
  Engine& engine = GetEngine();
  if (other.Object().name != "Rond") return;
  BananaGame* mission = mission_.Get();
  const int stage = engine.Save().GetInt(save_keys::kTutoBanana);
  // Needs no tap: arriving on the ring is enough. The next contact finds stage 1 and goes on to
  // the tap branch.
  if (stage == 0 && !tuto) {
    tuto = true;
    if (mission) mission->TutoStep();
    isTouch = false;
  } else if (engine.input.pointer.down && !isTouch) {
    engine.GetHaptics().Pulse(HapticPulse::Medium);
    // Stage 1 lasts until the win, so later taps call this too; TutoStep resumes play only if the
    // freeze is on.
    if (stage == 1 && mission) mission->TutoStep();
    isTouch = true;
    widget::PlayState(other.Object().Parent(), "RightTouch");
    if (mission) mission->RightTouch();
    engine.Destroy(&Object());
  }
}

SG_REGISTER_COMPONENT(TacScript, t) { t.Field("speed", &TacScript::speed); }

}  // namespace sg
