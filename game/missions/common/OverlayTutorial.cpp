#include "game/missions/common/OverlayTutorial.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/services/SaveStore.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {

void OverlayTutorial::Start(Component& mission, const std::vector<Handle<SceneObject>>& overlays) const {
  if (mission.GetEngine().Save().GetInt(key) == 0) Step(mission, overlays);
}

void OverlayTutorial::Step(Component& mission, const std::vector<Handle<SceneObject>>& overlays) const {
  TutorialStage tuto(mission.GetEngine(), key, overlays);
  if (tuto.stage == 1) tuto.Show(0, false);
  if (tuto.stage == 0) {
    tuto.Show(0, true);
    mission.StartSequence(HideLater(mission, *this, overlays));
  }
  tuto.Advance(kLastStage);
}

// NOTE: the mission is the first parameter, so the wait ends with it and never touches its overlay list
// after it is gone (Sequence.h).
Sequence OverlayTutorial::HideLater(Component& mission, OverlayTutorial tutorial,
                                    const std::vector<Handle<SceneObject>>& overlays) {
  co_await WaitSeconds{tutorial.seconds};
  tutorial.Step(mission, overlays);
}

}  // namespace sg
