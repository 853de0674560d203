// One step of a mission's one-time tutorial. Every mission keeps its tutorial stage under its own save key
// ("TutoPoop", "TutoSteal", ...; 0 = never shown) and its TutoStep reads the stage, acts on it, and always
// stores stage + 1; its WaitTuto(t) sequence waits t seconds and calls TutoStep again. The helper does the
// reading, the storing and the showing; what each stage does stays in the mission's own switch, which is
// where a reader checks that every stored stage resumes to a mission that can still be won.
//
//   void StealGame::TutoStep() {
//     TutorialStage tuto(GetEngine(), "TutoSteal", Tuto);
//     if (tuto.stage == 0) { tuto.Show(0, true); StartSequence(WaitTuto(2.0f)); }
//     if (tuto.stage == 1) tuto.Show(0, false);
//     tuto.Advance();
//   }
//
// Lives for one TutoStep call: it keeps references to the engine and to the mission's overlay list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace sg {

class Engine;
class SceneObject;

class TutorialStage {
 public:
  // Reads the stage stored under `key`. `overlays` is the mission's Tuto list.
  TutorialStage(Engine& engine, std::string key, const std::vector<Handle<SceneObject>>& overlays);

  // Shows or hides overlay `index`. An index past the list is logged with the key; a missing object is
  // skipped.
  void Show(size_t index, bool show) const;
  // Stores stage + 1 under the key (the last thing a TutoStep does, whatever the stage did).
  void Advance();

  const int stage;  // as read at construction

 private:
  Engine& engine_;
  const std::string key_;
  const std::vector<Handle<SceneObject>>& overlays_;
};

}  // namespace sg
