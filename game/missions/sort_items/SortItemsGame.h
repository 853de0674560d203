// The sort-items mission ("SortItemsGame"): the player drags pieces of fruit into baskets; a basket is an
// object tagged "Fruits" whose name is the kind of fruit it takes. A fruit becomes part of the last basket
// it entered (FruitsMove), and after every entry the mission checks the baskets (Check). A wrong fruit
// blocks the win until it is moved into another basket; there is no loss, and the restart button stays
// while play runs. It sits on the main camera beside GameController, which stages the day's items (the
// first four children of the variant) and calls StartLevel on the press of start.
//
// The check walks the baskets in the order they were found and the fruits in each, newest first, and
// stops at the first fruit in a basket of another name; the first right fruit of the last basket wins.
// NOTE: so it does not count fruits: once the baskets before the last hold only right fruits (or none),
// a right fruit in the last basket wins, whatever still lies on the table.
//
// Save store: "TutoSortItems", the tutorial stage (0 never shown, 1 the two overlays show for the first 2 s
// of play, 2 done; done is stored by the win, and a stage left in the middle starts over, TutorialStage.h).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class SortItemsGame : public Component {
 public:
  static constexpr int kLastTutoStage = 1;
  static constexpr float kTutoTime = 2.0f;  // seconds the overlays show

  bool isStart = false;                     // play runs; every fruit copies it every frame
  bool isGrap = false;                      // a fruit is held
  std::vector<Handle<SceneObject>> Fruits;  // the baskets (every object tagged "Fruits"), found at start
  std::vector<Handle<SceneObject>> Tuto;    // the first two overlays are used
  Handle<SceneObject> Restart;              // shown during play, hidden on the win

  void StartLevel();
  // The completion test; every fruit calls it after each entry into a volume.
  void Check();
  void TutoStep();
  Sequence WaitTuto(float seconds);

  void OnStart() override;

 private:
  void PlaceCamera();
  void Won();
};

}  // namespace sg
