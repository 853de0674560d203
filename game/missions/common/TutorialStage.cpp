/*
 * Keeps a tutorial's progress as one stored number that each step reads once, acts on and moves
 * forward. The static methods work on the store directly: Resume settles the number before the
 * first step of a play, and Finish raises it past the last stage on a win.
 */
#include "game/missions/common/TutorialStage.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SaveStore.h"

#include <string>

namespace sg {

TutorialStage::TutorialStage(Engine& engine, const SaveKey& key, const std::vector<Handle<SceneObject>>& overlays)
    : stage(engine.Save().GetInt(key)), engine_(engine), key_(key), overlays_(overlays) {}

void TutorialStage::Show(size_t index, bool show) const {
  if (index >= overlays_.size()) {
    Log::Warning(std::string(key_.Name()) + ": tutorial overlay " + std::to_string(index) + " is not set (Tuto has " +
                 std::to_string(overlays_.size()) + ")");
    return;
  }
  if (SceneObject* overlay = overlays_[index].Get()) overlay->SetActive(show);
}

// Counts from the stage read at construction, so a value stored since then is overwritten.
void TutorialStage::Advance() { engine_.Save().SetInt(key_, stage + 1); }

// With lastStage 1, stage 0 stores 1, while 1 and 2 are stored back unchanged.
void TutorialStage::Advance(int lastStage) { engine_.Save().SetInt(key_, stage < lastStage ? stage + 1 : stage); }

void TutorialStage::Resume(Engine& engine, const SaveKey& key, int lastStage, bool runs) {
  SaveStore& save = engine.Save();
  const int stored = save.GetInt(key);
  const int done = lastStage + 1;
  // When the tutorial runs, even a done value goes back to 0.
  if (runs && stored != 0) {
    Log::Info(std::string(key.Name()) + ": the tutorial stopped at stage " + std::to_string(stored) +
              " starts again from the beginning");
    save.SetInt(key, 0);
  } else if (!runs && stored < done) {
    Log::Info(std::string(key.Name()) + ": the tutorial left at stage " + std::to_string(stored) + " counts as done");
    save.SetInt(key, done);
  }
}

void TutorialStage::ResumeUntilWon(Engine& engine, const SaveKey& key, int lastStage) {
  // With lastStage 1, a stored 1 restarts at 0 and a stored 2 stays.
  Resume(engine, key, lastStage, engine.Save().GetInt(key) <= lastStage);
}

void TutorialStage::Finish(Engine& engine, const SaveKey& key, int lastStage) {
  SaveStore& save = engine.Save();
  if (save.GetInt(key) <= lastStage) save.SetInt(key, lastStage + 1);
}

}  // namespace sg
