/*
 * Runs the pecking game as a chain of timed calls around one flag, isStart. StartLevel sets the
 * flag and begins InstanciateTouch, which schedules itself again after each mark. A tapped mark
 * comes back through RightTouch, whose Attack sequence counts pecks into bananas and ends in Won,
 * while OnFrame counts the clock down to TimeUp. Both endings and the tutorial's freeze clear
 * isStart, and that alone stops the clock and lets the chain of marks run out.
 */
#include "game/missions/banana/BananaGame.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoBanana;
constexpr Vec3 kMarkStart{1128.0f, -674.0f, 0.0f};  // off the strip's right end
constexpr Vec3 kMarkScale{1.82049f, 1.82049f, 1.8204f};
constexpr float kFrozenTimeScale = 0.3f;
constexpr Color kRed{1.0f, 0.23f, 0.19f, 1.0f};

using widget::ChildAt;
using widget::Show;

}  // namespace

// ---- the start and the clock

void BananaGame::StartLevel() {
  Engine& engine = GetEngine();
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  // Must be set before the first InstanciateTouch runs, which returns at once without it and would
  // leave the strip empty.
  isStart = true;
  Tree = ChildAt(Variant(), 2);
  if (!Tree) Log::Warning("BananaGame: no tree (the third child of the day's variant of Game)");
  Invoke("InstanciateTouch", 0.0f);
  Show(BananaGameUI, true);
  Show(BananaCount, true);
}

void BananaGame::OnFrame() {
  if (!isStart) return;
  timer -= Time().deltaTime;
  ShowClock();
  if (timer < 0.0f) TimeUp();
}

void BananaGame::ShowClock() {
  Text* clock = Timer.Get();
  if (!clock) return;
  char text[16];
  // The last frame usually carries the timer a little below zero; the clamp makes it read "0.0s"
  // instead of a negative time.
  std::snprintf(text, sizeof text, "%.1fs", std::max(timer, 0.0f));
  clock->text = text;
  if (timer <= kRedTime) clock->color = kRed;
}

void BananaGame::TimeUp() {
  // Keeps OnFrame from coming here again next frame, and makes the InstanciateTouch still pending
  // return without scheduling another.
  isStart = false;
  Show(BananaGameUI, false);
  Show(Flash, true);
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(false);
}

// ---- the marks and the pecks

void BananaGame::InstanciateTouch() {
  // The chain of marks ends here: a call that finds the mission stopped or frozen sets no
  // successor, so TutoStep has to start a new chain when play resumes.
  if (!isStart) return;
  Engine& engine = GetEngine();
  SceneObject* strip = engine.Find("BananaGameUI");
  SceneObject* mark = Tac.Get();
  if (!strip || !mark) {
    Log::Warning("BananaGame: no strip \"BananaGameUI\" or no mark template (Tac): no marks come");
    return;
  }
  SceneObject& copy = engine.Instantiate(*mark, strip);
  copy.SetActive(true);
  copy.transform.localPosition = kMarkStart;
  copy.transform.localScale = kMarkScale;
  // Scheduled only after a mark was made, so one chain has a single call pending at a time.
  Invoke("InstanciateTouch", engine.random.Range(0.4f, 1.0f));
}

void BananaGame::RightTouch() { StartSequence(Attack()); }

// Each tap runs its own copy of this sequence, so two quick taps overlap and both count. The tree
// is fetched after the wait, as it may have gone by then; the peck counts even without a tree.
Sequence BananaGame::Attack() {
  Engine& engine = GetEngine();
  if (SceneObject* seagull = Player.Get())
    if (auto* animator = seagull->GetComponent<AnimationController>()) animator->SetTrigger("Attack");
  co_await WaitSeconds{0.1f};
  if (SceneObject* tree = Tree.Get()) {
    SpawnShown(engine, Explosion.Get(), tree->transform.Position());
    engine.GetSound().Play("Hit");
    widget::PlayState(tree, "TreeTouch");
  }
  SpawnPerfect(engine);
  // Starts again from zero at every fifth peck, so five bananas take 25 pecks in all.
  if (++click >= kPecksPerBanana) {
    click = 0;
    HangBanana();
  }
  if (bananaCatch >= kBananas) Won();
}

void BananaGame::HangBanana() {
  Engine& engine = GetEngine();
  SceneObject* tree = Tree.Get();
  if (const SceneObject* banana = Banana.Get(); banana && tree) {
    SceneObject& copy = engine.Instantiate(*banana, tree);
    copy.SetActive(true);
    // In the tree's own coordinates: x falls between 0.1 and 0.7, while height and depth are
    // fixed, so the bananas hang in a row.
    copy.transform.localPosition = {0.4f + engine.random.Range(-0.3f, 0.3f), 2.87f, 0.39f};
  }
  // Counted even when no copy could be hung, so a missing template does not make the mission
  // unwinnable.
  ++bananaCatch;
  widget::SetText(ChildAt(BananaCount, 0), std::to_string(bananaCatch) + "/" + std::to_string(kBananas));
}

void BananaGame::Won() {
  Engine& engine = GetEngine();
  Show(ChildAt(ChildAt(Variant(), 0), 0), true);
  Show(BananaGameUI, false);
  isStart = false;
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  // Ends the other pecks still in their 0.1 s wait; they would find bananaCatch already at 5 and
  // report the win again.
  StopAllSequences();
}

// ---- the tutorial

// NOTE: the mark that froze play and the WaitTuto that ends the freeze both call stage 1; only the first
// resumes play, and the resumed chain of marks replaces the one the freeze left waiting, or two chains
// would run side by side.
void BananaGame::TutoStep() {
  Engine& engine = GetEngine();
  TutorialStage tuto(engine, kTutoKey, Tuto);
  if (tuto.stage == 0) {
    tuto.Show(0, true);
    engine.time.timeScale = kFrozenTimeScale;
    isStart = false;
    frozen_ = true;
    // The wait runs on slowed time: 0.3 s at a time scale of 0.3 lasts 1 s for the player.
    StartSequence(WaitTuto(0.3f));
  } else if (tuto.stage == 1 && frozen_) {
    tuto.Show(0, false);
    engine.time.timeScale = 1.0f;
    isStart = true;
    // With the flag down, whichever of the tap and WaitTuto comes second matches neither branch,
    // although the stage is still 1.
    frozen_ = false;
    CancelInvoke("InstanciateTouch");
    InstanciateTouch();
  }
  tuto.Advance(kLastTutoStage);
}

Sequence BananaGame::WaitTuto(float time) {
  co_await WaitSeconds{time};
  TutoStep();
}

// Looked up afresh at each call from the controller's current kind; null without a controller.
SceneObject* BananaGame::Variant() const {
  const GameController* controller = GameController::Of(GetEngine());
  return controller ? ChildAt(Game, controller->kind) : nullptr;
}

SG_REGISTER_COMPONENT(BananaGame, t) {
  t.Field("isStart", &BananaGame::isStart);
  t.Field("Explosion", &BananaGame::Explosion);
  t.Field("Game", &BananaGame::Game);
  t.Field("Player", &BananaGame::Player);
  t.Field("Flash", &BananaGame::Flash);
  t.Field("Target", &BananaGame::Target);
  t.Field("Tac", &BananaGame::Tac);
  t.Field("BananaGameUI", &BananaGame::BananaGameUI);
  t.Field("BananaCount", &BananaGame::BananaCount);
  t.Field("Banana", &BananaGame::Banana);
  t.Field("Timer", &BananaGame::Timer);
  t.Field("Tuto", &BananaGame::Tuto);
  t.Method("StartLevel", &BananaGame::StartLevel);
  // Invoke and CancelInvoke pass this name as text, so renaming the method means changing those
  // calls too.
  t.Method("InstanciateTouch", &BananaGame::InstanciateTouch);
  t.Method("RightTouch", &BananaGame::RightTouch);
  t.Method("Attack", &BananaGame::Attack);
  t.Method("TutoStep", &BananaGame::TutoStep);
}

}  // namespace sg
