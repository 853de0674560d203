#include "game/missions/common/TutorialStage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SaveStore.h"

namespace sg {

TutorialStage::TutorialStage(Engine& engine, std::string key, const std::vector<Handle<SceneObject>>& overlays)
    : stage(engine.Save().GetInt(key)), engine_(engine), key_(std::move(key)), overlays_(overlays) {}

void TutorialStage::Show(size_t index, bool show) const {
  if (index >= overlays_.size()) {
    Log::Warning(key_ + ": tutorial overlay " + std::to_string(index) + " is not set (Tuto has " +
                 std::to_string(overlays_.size()) + ")");
    return;
  }
  if (SceneObject* overlay = overlays_[index].Get()) overlay->SetActive(show);
}

void TutorialStage::Advance() { engine_.Save().SetInt(key_, stage + 1); }

}  // namespace sg
