/*
 * Runs one round of sorting, gated by isStart. StartLevel raises the flag, which lets the fruits
 * be picked up. Their entries and releases then call Check, and the first Check that finds every
 * active fruit in its basket goes through Won, which lowers the flag and reports to
 * GameController.
 */
#include "game/missions/sort_items/SortItemsGame.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/TutorialStage.h"
#include "game/missions/sort_items/FruitsMove.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoSortItems;
constexpr const char* kBasketTag = "Fruits";
constexpr float kFieldOfView = 85.0f;
constexpr int kItemsShown = 4;  // the children of a variant that hold the day's fruit and baskets

using widget::Show;

}  // namespace

void SortItemsGame::OnStart() {
  Engine& engine = GetEngine();
  Fruits.clear();
  for (SceneObject* basket : engine.FindAllWithTag(kBasketTag)) Fruits.emplace_back(basket);
  if (Fruits.empty())
    Log::Warning("SortItemsGame: no basket (tagged \"Fruits\") in the scene; the mission cannot be won");
  Show(engine.Find("PoopDetect"), false);
  Show(engine.Find("PoopDetect2"), false);
  PlaceCamera();
}

// Moves the camera's parent rather than the camera, so a local offset of the camera under its rig
// is kept. The field of view is set even when the rig or the marker is absent.
void SortItemsGame::PlaceCamera() {
  Engine& engine = GetEngine();
  SceneObject* rig = Object().Parent();
  SceneObject* marker = engine.Find("SortItemsCamPos");
  if (!marker) Log::Warning("SortItemsGame: no marker \"SortItemsCamPos\"; the camera stays where it is");
  if (rig && marker) {
    rig->transform.SetPosition(marker->transform.Position());
    rig->transform.SetLocalEulerAngles(marker->transform.EulerAngles());
  }
  if (Camera* camera = Camera::Main(engine)) camera->fieldOfView = kFieldOfView;
}

void SortItemsGame::ShowItems() {
  const GameController* controller = GameController::Of(GetEngine());
  SceneObject* items = GetEngine().Find("SortItemsGame");
  // The day's kind is used as a child index, so it is range-checked first: with 5 variants, kinds
  // 0 to 4 pass, and -1 or 5 shows nothing.
  if (!controller || !items || controller->kind < 0 || controller->kind >= items->ChildCount()) return;
  SceneObject* variant = items->Child(controller->kind);
  for (int i = 0; i < kItemsShown && i < variant->ChildCount(); ++i) variant->Child(i)->SetActive(true);
}

void SortItemsGame::StartLevel() {
  Engine& engine = GetEngine();
  // Must run before the stage is read below, since a stage left in the middle starts over here.
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  Show(Restart, true);
  isStart = true;
  if (engine.Save().GetInt(kTutoKey) == 0) TutoStep();
}

void SortItemsGame::Check() {
  if (!isStart) return;
  // The flag `any` keeps a scene without active fruit from winning, because `sorted` starts out
  // true.
  bool any = false, sorted = true;
  GetEngine().ActiveScene().ForEachObject([&](SceneObject& fruit) {
    const FruitsMove* mover = fruit.GetComponent<FruitsMove>();
    // Inactive fruits are skipped, so those of variants that were not shown cannot block the win.
    if (!mover || !fruit.ActiveInHierarchy()) return;
    any = true;
    sorted = sorted && !mover->Held() && InItsBasket(fruit, *mover);
  });
  if (any && sorted) Won();
}

// In the basket of its kind: a child of it, and lying in its volume (a fruit lifted out again stays its
// child until it enters another volume).
bool SortItemsGame::InItsBasket(const SceneObject& fruit, const FruitsMove& mover) const {
  const SceneObject* basket = fruit.Parent();
  return basket && basket->tag == kBasketTag && basket->name == fruit.name && mover.Inside(*basket);
}

void SortItemsGame::Won() {
  Engine& engine = GetEngine();
  Show(Restart, false);
  // Lowered before the controller is told, so a later Check returns at once and the win is
  // reported once.
  isStart = false;
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
}

void SortItemsGame::TutoStep() {
  TutorialStage tuto(GetEngine(), kTutoKey, Tuto);
  if (tuto.stage == 0) {
    tuto.Show(0, true);
    tuto.Show(1, true);
    StartSequence(WaitTuto(kTutoTime));
  }
  if (tuto.stage == 1) {
    tuto.Show(0, false);
    tuto.Show(1, false);
  }
  // Advancing comes last, so the call that shows the overlays at stage 0 does not also hide them;
  // the call from WaitTuto, 2 s later, finds stage 1 and does.
  tuto.Advance(kLastTutoStage);
}

Sequence SortItemsGame::WaitTuto(float seconds) {
  co_await WaitSeconds{seconds};
  TutoStep();
}

SG_REGISTER_COMPONENT(SortItemsGame, t) {
  t.Field("isStart", &SortItemsGame::isStart);
  t.Field("Tuto", &SortItemsGame::Tuto);
  t.Field("Restart", &SortItemsGame::Restart);
  t.Method("ShowItems", &SortItemsGame::ShowItems);
  t.Method("StartLevel", &SortItemsGame::StartLevel);
  t.Method("Check", &SortItemsGame::Check);
  t.Method("TutoStep", &SortItemsGame::TutoStep);
  t.Method("WaitTuto", &SortItemsGame::WaitTuto);
}

}  // namespace sg
