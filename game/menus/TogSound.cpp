/*
 * Flips the sound and shows its state as a picture, with the engine's sound service as the source
 * of the current value.
 */
#include "game/menus/TogSound.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "game/common/WidgetSteps.h"

namespace sg {

void TogSound::OnStart() { Show(GetEngine().GetSound().Enabled()); }

void TogSound::SoundSwitch() {
  Engine& engine = GetEngine();
  const bool on = !engine.GetSound().Enabled();
  // The running sound, the settings in memory and the settings file are changed together, so that
  // they agree.
  engine.GetSound().SetEnabled(on);
  engine.settings.sound = on;
  RememberSetting(engine.settings.file, "sound", on);
  Show(on);
}

void TogSound::Show(bool on) { widget::SetPicture(Icon, on ? SoundOn : SoundOff); }

SG_REGISTER_COMPONENT(TogSound, t) {
  t.Field("SoundOn", &TogSound::SoundOn);
  t.Field("SoundOff", &TogSound::SoundOff);
  t.Field("Icon", &TogSound::Icon);
  t.Method("SoundSwitch", &TogSound::SoundSwitch);
}

}  // namespace sg
