#include "game/menus/SeagullDesign.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/UIManager.h"

namespace sg {

void SeagullDesign::OnStart() {
  std::optional<int> number = menu::NumberFromName(Object(), "SeagullDesign");
  numbered_ = number.has_value();
  nbr = number.value_or(0);
  Check();
}

void SeagullDesign::Check() {
  SaveStore& save = GetEngine().Save();
  menu::SetText(Price.Get(), "Select");
  const bool unlocked = numbered_ && save.GetInt("seagull" + std::to_string(nbr)) == 1;
  if (unlocked && save.GetInt("seagullSelect") == nbr) {
    menu::SetInteractable(&Object(), false);
    menu::SetText(Price.Get(), "Selected");
  } else if (unlocked) {
    menu::SetInteractable(&Object(), true);
    menu::Show(Lock.Get(), false);
  } else {
    menu::SetText(Price.Get(), "Lock");
    menu::SetInteractable(&Object(), false);
    menu::Show(Lock.Get(), true);
  }
}

void SeagullDesign::Select() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  engine.Save().SetInt("seagullSelect", nbr);
  Check();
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
