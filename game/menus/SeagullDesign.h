// One skin button of the looks panel. Skin 0 (white) is unlocked from the first run; skins 1 (black) and
// 2 (gold) are won on days 3 and 6 of the daily calendar ("seagull" + n = 1). Selecting one wears it
// ("seagullSelect") on the menu seagull; skins only change the seagull's look.
//
// The button object is named by its skin number. States: locked ("Lock", `Lock` shown), unlocked
// ("Select"), worn ("Selected"); only unlocked, not worn skins can be pressed.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Text;

class SeagullDesign : public Component {
 public:
  int nbr = 0;               // skin number: the button object's name, read at start
  Handle<SceneObject> Lock;  // scene-set
  Handle<Text> Price;        // scene-set: "Select" / "Selected" / "Lock"
  bool isSelect = false;     // not used
  int credibility = 0;       // not used

  // The skin button's handler: wear this skin.
  void Select();
  // Brings the button in line with the save store.
  void Check();

  void OnStart() override;

 private:
  bool numbered_ = false;  // the name gave a number; a button without one stays locked
};

}  // namespace sg
