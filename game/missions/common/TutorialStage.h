// One step of a mission's one-time tutorial. Every mission keeps its tutorial stage under its own save key
// (save_keys::kTutoPoop, ...; 0 = never shown) and its TutoStep reads the stage, acts on it, and always
// stores stage + 1; its WaitTuto(t) sequence waits t seconds and calls TutoStep again. The helper does the
// reading, the storing and the showing; what each stage does stays in the mission's own switch, which is
// where a reader checks that every stored stage resumes to a mission that can still be won.
//
//   void StealGame::TutoStep() {
//     TutorialStage tuto(GetEngine(), save_keys::kTutoSteal, Tuto);
//     if (tuto.stage == 0) { tuto.Show(0, true); StartSequence(WaitTuto(2.0f)); }
//     if (tuto.stage == 1) tuto.Show(0, false);
//     tuto.Advance();
//   }
//
// Lives for one TutoStep call: it keeps references to the engine and to the mission's overlay list.
//
// The resume rule, for every mission with a tutorial. Nothing of a play survives a scene load but the
// stored stage, so a stage stored in the middle (a kill, a crash or a full disk at that moment, or a lost
// play) names a moment that is gone: resuming there would skip the stages that open the mission's input
// (a tap, a push) and leave a mission that cannot be won. So a play never resumes from the middle. At the
// mission's start, before its first TutoStep, the mission calls Resume:
//   - when the tutorial runs in this play (its day, its first play), it starts again from stage 0;
//   - when it does not, a stage short of done counts as done (last stage + 1), so whatever the tutorial
//     would have opened is open as after a finished tutorial.
// A tutorial is done only once a play with it is won: its last stage stays stored when it is passed
// (Advance(lastStage)), and the mission's win stores done (Finish). A lost tutorial therefore shows again
// after a relaunch.
//
//   void StealGame::StartLevel() { TutorialStage::Resume(GetEngine(), save_keys::kTutoSteal, kLastTutoStage, day == 2);
//   ... void BoatGame::StartLevel()  { TutorialStage::ResumeUntilWon(GetEngine(), save_keys::kTutoBoat,
//   kLastTutoStage); ... void StealGame::Won()        { TutorialStage::Finish(GetEngine(), save_keys::kTutoSteal,
//   kLastTutoStage); ...
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/services/SaveKey.h"
#include "game/common/SaveKeys.h"

namespace sg {

class Engine;
class SceneObject;

class TutorialStage {
 public:
  // Reads the stage stored under `key`. `overlays` is the mission's Tuto list.
  TutorialStage(Engine& engine, const SaveKey& key, const std::vector<Handle<SceneObject>>& overlays);

  // Shows or hides overlay `index`. An index past the list is logged with the key; a missing object is
  // skipped.
  void Show(size_t index, bool show) const;
  // Stores stage + 1 under the key (the last thing a TutoStep does, whatever the stage did).
  void Advance();
  // The same for a tutorial whose stages end at `lastStage`: passing the last stage leaves it stored, as
  // done is for the win to store (Finish).
  void Advance(int lastStage);

  // The resume rule above. `runs`: the tutorial plays in this play of the mission. A stage it changes is
  // logged with what it was.
  static void Resume(Engine& engine, const SaveKey& key, int lastStage, bool runs);
  // Resume for the usual tutorial, which runs in every play until one with it is won.
  static void ResumeUntilWon(Engine& engine, const SaveKey& key, int lastStage);
  // The play was won: the tutorial is done (lastStage + 1 stored; a higher stored stage is kept).
  static void Finish(Engine& engine, const SaveKey& key, int lastStage);

  const int stage;  // as read at construction

 private:
  Engine& engine_;
  const SaveKey key_;
  const std::vector<Handle<SceneObject>>& overlays_;
};

}  // namespace sg
