// The menu's sound switch, beside the vibration switch: sound on or off, shown by the picture on Icon's
// image and remembered in settings.json ("sound", Settings.h) rather than the save store, as a setting
// of the machine's, not of the career. The engine's sound starts with the file's value (the app sets it);
// the switch shows it and flips it. --mute silences a run whatever the switch says.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sg {

class TogSound : public Component {
 public:
  std::string SoundOn;       // picture while the sound is on
  std::string SoundOff;      // picture while it is off
  Handle<SceneObject> Icon;  // carries the Image

  void OnStart() override;
  // The switch's button.
  void SoundSwitch();

 private:
  void Show(bool on);
};

}  // namespace sg
