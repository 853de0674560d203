/*
 * Two timed sequences drive the interlude. OnStart shows what the save holds and starts Anim,
 * which switches on the follow camera and then the flight. Finish, reached from the flight's end
 * or a button, starts FinishScene, which reveals the sign and the canvas animation before paying
 * the bonus. Objects or components that are missing are skipped, so the later steps still run.
 */
#include "game/scenes/NightScene.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/TextMesh.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/scenes/NightCamMove.h"

namespace sg {
namespace {

void ShowIf(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void NightScene::OnStart() {
  CheckItems();
  CheckBabySeagull();
  StartSequence(Anim());
}

void NightScene::CheckItems() {
  SaveStore& save = GetEngine().Save();
  // This only switches objects on, so an upgrade that is not bought has to be inactive in the
  // scene already.
  for (size_t i = 0; i < Items.size(); ++i)
    if (save.GetInt(save_keys::Upgrade(i)) == 1) ShowIf(Items[i], true);
}

void NightScene::CheckBabySeagull() {
  const int babies = GetEngine().Save().GetInt(save_keys::kBaby);
  // Both limits matter: a count of 5 with 3 objects shows 3, and a count of 0 or less shows none.
  for (int i = 0; i < babies && i < static_cast<int>(BabySeagull.size()); ++i) ShowIf(BabySeagull[i], true);
}

Sequence NightScene::Anim() {
  co_await WaitSeconds{1.5f};
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine())) rig->SetEnabled(true);
  co_await WaitSeconds{2.0f};
  if (SceneObject* camPos = CamPos.Get())
    if (NightCamMove* flight = camPos->GetComponent<NightCamMove>()) flight->isStart = true;
}

void NightScene::Finish() {
  if (finishing_) return;
  // Set before the sequence starts, because its first wait leaves time for a second call.
  finishing_ = true;
  StartSequence(FinishScene());
}

Sequence NightScene::FinishScene() {
  co_await WaitSeconds{1.5f};
  // The saved week is already the coming one, hence the minus one below: a saved 3 reads "Week 2".
  const int week = GetEngine().Save().GetInt(save_keys::kWeek);
  if (SceneObject* sign = Panneau.Get()) {
    sign->SetActive(true);
    if (sign->ChildCount() > 0)
      if (TextMesh* text = sign->Child(0)->GetComponent<TextMesh>()) text->text = "Week " + std::to_string(week - 1);
  }
  if (SceneObject* canvas = GetEngine().Find("Canvas"))
    if (AnimationController* reveal = canvas->GetComponent<AnimationController>()) reveal->SetEnabled(true);
  PayBonus();
}

void NightScene::PayBonus() {
  // Paid before the panel is looked up, so a missing panel loses the display and not the coins.
  const int bonus = career::PayOwedWeekBonus(GetEngine().Save());
  // Child 2 is the third child, so the panel needs at least three.
  if (SceneObject* panel = CoinsEarned.Get(); panel && panel->ChildCount() > 2)
    if (Text* text = panel->Child(2)->GetComponent<Text>()) text->text = "+" + std::to_string(bonus);
}

void NightScene::Continue() {
  if (SceneObject* trans = Trans.Get())
    if (AnimationController* transition = trans->GetComponent<AnimationController>()) transition->Play("TransEnd");
}

SG_REGISTER_COMPONENT(NightScene, t) {
  t.Field("Items", &NightScene::Items);
  t.Field("BabySeagull", &NightScene::BabySeagull);
  t.Field("CamPos", &NightScene::CamPos);
  t.Field("Panneau", &NightScene::Panneau);
  t.Field("Trans", &NightScene::Trans);
  t.Field("CoinsEarned", &NightScene::CoinsEarned);
  t.Method("Finish", &NightScene::Finish);
  t.Method("Continue", &NightScene::Continue);
}

}  // namespace sg
