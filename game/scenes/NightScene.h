// The night interlude that closes a week: the night-time town shows the bought upgrades and the baby
// seagulls; after 1.5 s the follow camera comes on and 2 s later the flight along the camera path starts
// (NightCamMove). Its end, or the skip button (Finish), starts the ending: 1.5 s later the sign shows the
// week just completed, the canvas's animation brings up the coin panel and the continue button, and the
// week's bonus is paid: what the win of the week's last day left owed (career::WeekBonus, 100 coins per
// completed week number). A bonus owed is paid once: here, or by the next location's scene load when the
// interlude was left before its sign (a closed game, a run's last day).
// Continue plays "TransEnd" on the transition, whose end loads the location of "SceneSelect".
//
// NOTE: the ending runs once per interlude: a skip followed by the end of the path pays one bonus, and an
// interlude opened with nothing owed pays and shows +0.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sg {

class NightScene : public Component {
 public:
  void OnStart() override;

  // Handlers: the skip button (and the end of the camera path), the continue button.
  void Finish();
  void Continue();

  // "upgrade" + i = 1 shows Items[i]; "baby" = b shows BabySeagull[0 .. b-1] (as far as the list reaches).
  void CheckItems();
  void CheckBabySeagull();

  std::vector<Handle<SceneObject>> Items;        // the upgrades, by upgrade number
  std::vector<Handle<SceneObject>> BabySeagull;  // in the order they are won
  Handle<SceneObject> CamPos;                    // carries NightCamMove
  Handle<SceneObject> Panneau;                   // the sign; child 0 carries a TextMesh
  Handle<SceneObject> Trans;                     // the transition, with an AnimationController
  Handle<SceneObject> CoinsEarned;               // the coin panel; child 2 carries a Text

 private:
  Sequence Anim();
  Sequence FinishScene();
  void PayBonus();

  bool finishing_ = false;  // the ending has started
};

}  // namespace sg
