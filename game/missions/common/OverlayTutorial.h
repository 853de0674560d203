// The tutorial of the missions whose whole lesson is one overlay (Tuto[0]) shown for the first seconds
// of a play: stage 0 shows it and stores 1, `seconds` later stage 1 hides it and stays stored, so the
// last stage is 1 and a play's win stores 2 (TutorialStage::Finish). It follows the resume rule of
// TutorialStage.h: TutorialStage::ResumeUntilWon (or Resume) at the mission's start, then Start.
//
//   constexpr OverlayTutorial kTutorial{.key = save_keys::kTutoBoat, .seconds = 2.0f};
//   void BoatGame::StartLevel() { ... kTutorial.Start(*this, Tuto); }
//
// NOTE: the wait is a sequence of the mission (it ends with it) and reads the stage again when it ends:
// a win or a new play stored meanwhile decides what that late step does, as for any TutoStep.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/services/SaveKey.h"

namespace sg {

class Component;
class SceneObject;

struct OverlayTutorial {
  static constexpr int kLastStage = 1;

  const SaveKey& key;  // the mission's save key for its stage (game/common/SaveKeys.h)
  float seconds;       // how long the overlay shows

  // Runs the first stage when the stored stage is 0 (the tutorial runs in this play); else nothing.
  // `overlays` is the mission's Tuto list, a field of `mission`.
  void Start(Component& mission, const std::vector<Handle<SceneObject>>& overlays) const;
  // One stage: shows the overlay and starts the wait at stage 0, hides it at stage 1, stores the next.
  void Step(Component& mission, const std::vector<Handle<SceneObject>>& overlays) const;

 private:
  static Sequence HideLater(Component& mission, OverlayTutorial tutorial,
                            const std::vector<Handle<SceneObject>>& overlays);
};

}  // namespace sg
