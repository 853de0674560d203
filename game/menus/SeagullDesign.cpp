/*
 * Runs one skin button: its number comes from the object's name at start, and its look from the
 * skin's unlock flag and the selected skin in the save store. Select stores the new skin, lets the
 * skin buttons check themselves again, and has UIManager update the seagull.
 */
#include "game/menus/SeagullDesign.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/UIManager.h"

namespace sg {

void SeagullDesign::OnStart() {
  std::optional<int> number = widget::NumberFromName(Object(), "SeagullDesign");
  // A name without a number leaves nbr at 0, the number of a real skin; this flag keeps such a
  // button locked instead of standing in for skin 0.
  numbered_ = number.has_value();
  nbr = number.value_or(0);
  Check();
}

void SeagullDesign::Check() {
  SaveStore& save = GetEngine().Save();
  widget::SetText(Price.Get(), "Select");
  const bool unlocked = numbered_ && save.GetInt(save_keys::Seagull(nbr)) == 1;
  // Being selected is not enough: a skin that is selected in the store but not unlocked falls
  // through to the locked look.
  if (unlocked && save.GetInt(save_keys::kSeagullSelect) == nbr) {
    widget::SetInteractable(&Object(), false);
    widget::SetText(Price.Get(), "Selected");
  } else if (unlocked) {
    widget::SetInteractable(&Object(), true);
    widget::Show(Lock.Get(), false);
  } else {
    widget::SetText(Price.Get(), "Lock");
    widget::SetInteractable(&Object(), false);
    widget::Show(Lock.Get(), true);
  }
}

void SeagullDesign::Select() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  // Has to precede the checks below, which compare each button's number with this stored value.
  engine.Save().SetInt(save_keys::kSeagullSelect, nbr);
  Check();
  // Puts the previously worn skin back to "Select". Hat buttons are looked up by the same tag and
  // are passed over by the component test.
  for (SceneObject* other : engine.FindAllWithTag("DesignButton"))
    if (SeagullDesign* skin = other->GetComponent<SeagullDesign>()) skin->Check();
  if (UIManager* ui = OnMainCamera<UIManager>(engine)) ui->CheckSeagull();
}

SG_REGISTER_COMPONENT(SeagullDesign, t) {
  t.Field("Lock", &SeagullDesign::Lock);
  t.Field("Price", &SeagullDesign::Price);
  t.Method("Select", &SeagullDesign::Select);
  t.Method("Check", &SeagullDesign::Check);
}

}  // namespace sg
