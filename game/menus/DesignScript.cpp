/*
 * Runs one hat button: the object's name gives the hat number once at start, and everything else
 * is derived from that number and the save store. Check picks one of three looks from two stored
 * values, the hat's unlock flag and the selected hat. Select stores the choice first and then has
 * the hat buttons and UIManager update from it.
 */
#include "game/menus/DesignScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/UIManager.h"

namespace sg {

void DesignScript::OnStart() {
  std::optional<int> number = widget::NumberFromName(Object(), "DesignScript");
  // Kept apart from nbr because a name without a number also gives 0, which is a real hat; without
  // the flag such a button would pass for hat 0.
  numbered_ = number.has_value();
  nbr = levelNeed = number.value_or(0);
  credibility = 5 * nbr;
  widget::SetText(widget::ChildAt(widget::ChildAt(&Object(), 2), 0), "+" + std::to_string(credibility));
  Check();
}

void DesignScript::Check() {
  SaveStore& save = GetEngine().Save();
  SceneObject* bonus = widget::ChildAt(&Object(), 2);
  SceneObject* lock = Lock.Get();
  widget::SetText(Price.Get(), "Select");
  const bool unlocked = numbered_ && save.GetInt(save_keys::Design(nbr)) == 1;
  if (unlocked && save.GetInt(save_keys::kDesignSelect) == nbr) {
    widget::Show(lock, true);
    // The overlay serves two states; hiding its badge is what makes it mean worn and not locked.
    widget::Show(widget::ChildAt(lock, 0), false);
    widget::SetInteractable(&Object(), false);
    widget::SetText(Price.Get(), "Selected");
    widget::Show(bonus, false);
  } else if (unlocked) {
    widget::SetInteractable(&Object(), true);
    widget::Show(lock, false);
    // Hat 0 adds 5 x 0 = 0 points, so its tag stays hidden.
    widget::Show(bonus, nbr != 0);
  } else {
    widget::SetInteractable(&Object(), false);
    widget::Show(lock, true);
    // Hat 3 reads "lvl 4".
    widget::SetText(widget::ChildAt(widget::ChildAt(lock, 0), 1), "lvl " + std::to_string(levelNeed + 1));
    widget::Show(bonus, false);
  }
}

void DesignScript::Select() {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  engine.GetAnalytics().Design("HatSelect : " + std::to_string(nbr), 1.0f);
  save.SetInt(save_keys::kDesignSelect, nbr);
  // Hat 3 with a stored baby credibility of 20 gives 20 + 15 + 50 = 85. The sum is stored, so it
  // stays as it is until something writes it again.
  save.SetInt(save_keys::kCredibilityEarned,
              career::Add(career::Add(save.GetInt(save_keys::kBabyCredibility), credibility), 50));
  Check();
  // The hat worn until now still reads "Selected" and learns of the change only here. Skin buttons
  // are looked up by the same tag, hence the component test.
  for (SceneObject* other : engine.FindAllWithTag("DesignButton"))
    if (DesignScript* hat = other->GetComponent<DesignScript>()) hat->Check();
  if (UIManager* ui = OnMainCamera<UIManager>(engine)) {
    ui->CheckCredibility();
    ui->CheckHats();
    ui->TutoStep();
  }
}

SG_REGISTER_COMPONENT(DesignScript, t) {
  t.Field("Lock", &DesignScript::Lock);
  t.Field("Price", &DesignScript::Price);
  t.Method("Select", &DesignScript::Select);
  t.Method("Check", &DesignScript::Check);
}

}  // namespace sg
