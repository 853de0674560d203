/*
 * Shows which locations are open and switches between them. Check redraws the entries from the
 * save store, and the lock works through it: a closed entry's button is made unpressable there,
 * while Select itself only compares the number with the current location. Select stores the new
 * location and leaves the scene change to the transition.
 */
#include "game/menus/Location.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"

namespace sg {

void Location::OnStart() { Check(); }

void Location::Check() {
  SaveStore& save = GetEngine().Save();
  sceneSelect = save.GetInt(save_keys::kSceneSelect);
  for (size_t i = 0; i < LocationO.size(); ++i) {
    SceneObject* entry = LocationO[i].Get();
    // The position in the list is the location number, so reordering LocationO in the scene would
    // tie entries to the wrong unlock flags.
    const bool open = save.GetInt(save_keys::SceneUnlock(i)) == 1;
    SceneObject* picture = widget::ChildAt(widget::ChildAt(entry, 1), 0);
    if (Image* image = picture ? picture->GetComponent<Image>() : nullptr) image->color = open ? Color{} : LockColor;
    widget::SetInteractable(widget::ChildAt(entry, 2), open);
    widget::Show(widget::ChildAt(entry, 3), !open);
  }
}

void Location::Select(int nbr) {
  Engine& engine = GetEngine();
  // Read afresh, so the comparison does not depend on when Check last ran.
  sceneSelect = engine.Save().GetInt(save_keys::kSceneSelect);
  if (nbr == sceneSelect) {
    engine.GetHaptics().Pulse(HapticPulse::Light);
    return;
  }
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  // Stored before the transition starts, because the scene loaded at its end is chosen by this
  // value.
  engine.Save().SetInt(save_keys::kSceneSelect, nbr);
  if (SceneObject* transition = engine.Find("Trans")) {
    widget::PlayState(transition, "TransEnd");
  } else {
    Log::Warning("Location: no \"Trans\" object to play TransEnd; location " + std::to_string(nbr) +
                 " opens at the next scene load");
  }
}

SG_REGISTER_COMPONENT(Location, t) {
  t.Field("LocationO", &Location::LocationO);
  t.Field("LockColor", &Location::LockColor);
  t.Method("Select", &Location::Select);
  t.Method("Check", &Location::Check);
}

}  // namespace sg
