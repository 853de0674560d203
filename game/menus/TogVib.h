// The menu's vibration switch: "Vib" 0 = haptics on, 1 = off, shown by the picture on Iphone's image.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sg {

class TogVib : public Component {
 public:
  std::string IphoneVib;       // picture for vibration on
  std::string IphoneNotVib;    // picture for vibration off
  Handle<SceneObject> Iphone;  // carries the Image

  void OnStart() override;
  // The switch's button.
  void Vibration();
};

}  // namespace sg
