/*
 * Keeps the menu picture and the haptics service in line with the saved flag: OnStart applies the
 * stored value, and Vibration flips it, saves it and applies the new one.
 */
#include "game/menus/TogVib.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"

namespace sg {

void TogVib::OnStart() {
  Engine& engine = GetEngine();
  const int vib = engine.Save().GetInt(save_keys::kVibrationOff);
  // A stored value other than 0 or 1 matches neither branch, here or in Vibration, and changes
  // nothing.
  if (vib == 0) {
    widget::SetPicture(Iphone, IphoneVib);
    engine.GetHaptics().enabled = true;
  } else if (vib == 1) {
    widget::SetPicture(Iphone, IphoneNotVib);
    engine.GetHaptics().enabled = false;
  }
}

void TogVib::Vibration() {
  Engine& engine = GetEngine();
  const int vib = engine.Save().GetInt(save_keys::kVibrationOff);
  if (vib == 0) {
    widget::SetPicture(Iphone, IphoneNotVib);
    engine.GetHaptics().enabled = false;
    engine.Save().SetInt(save_keys::kVibrationOff, 1);
  } else if (vib == 1) {
    widget::SetPicture(Iphone, IphoneVib);
    engine.Save().SetInt(save_keys::kVibrationOff, 0);
    // Haptics go on before the pulse, so the buzz confirms the new setting; switching off gives no
    // pulse.
    engine.GetHaptics().enabled = true;
    engine.GetHaptics().Pulse(HapticPulse::Warning);
  }
}

SG_REGISTER_COMPONENT(TogVib, t) {
  t.Field("IphoneVib", &TogVib::IphoneVib);
  t.Field("IphoneNotVib", &TogVib::IphoneNotVib);
  t.Field("Iphone", &TogVib::Iphone);
  t.Method("Vibration", &TogVib::Vibration);
}

}  // namespace sg
