// One hat button of the looks panel. Hat n is unlocked by credibility level n + 1 ("design" + n = 1, hat 0
// from the first run) and adds 5 n credibility points to the pay of every won day while worn. Selecting a
// hat wears it ("designSelect") and sets the day's pay "credbilityEarned" = 50 + 5 n + "babyCredibility".
//
// The button object is named by its hat number. Its child 2 is the bonus tag ("+" + points, on child 0);
// `Lock` is the lock overlay, whose child 0 is the badge with the "lvl N" text on its child 1. States:
// locked (badge shown), unlocked ("Select", bonus tag shown), worn ("Selected", overlay without badge).
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Text;

class DesignScript : public Component {
 public:
  int nbr = 0;               // hat number: the button object's name, read at start
  int levelNeed = 0;         // the same number; the lock reads "lvl " + (levelNeed + 1)
  Handle<SceneObject> Lock;  // scene-set
  Handle<Text> Price;        // scene-set: "Select" / "Selected"
  bool isSelect = false;     // not used
  int credibility = 0;       // points the hat adds to each won day: 5 x nbr

  // The hat button's handler: wear this hat.
  void Select();
  // Brings the button in line with the save store.
  void Check();

  void OnStart() override;

 private:
  bool numbered_ = false;  // the name gave a number; a button without one stays locked
};

}  // namespace sg
