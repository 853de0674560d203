// The sort-items mission ("SortItemsGame"): the player drags pieces of fruit into baskets; a basket is an
// object tagged "Fruits" whose name is the kind of fruit it takes. A fruit becomes part of the last basket
// it entered (FruitsMove), and after every entry the mission checks the baskets (Check). A wrong fruit
// blocks the win until it is moved into another basket; there is no loss, and the restart button stays
// while play runs. It sits on the main camera beside GameController; its staging shows the day's items
// (ShowItems, the last staging step of its row in MissionTable) and the controller calls StartLevel on the
// press of start.
//
// The check wins once every fruit of the day lies in the basket of its kind: none held, none on the table
// or the ground, none in a basket of another kind. NOTE: lying in a basket is being its child and inside
// its volume: a fruit picked up stays its basket's child (the hierarchy changes only on an entry), so a
// right fruit lifted out again and left on the table must not count.
//
// Save store: "TutoSortItems", the tutorial stage (0 never shown, 1 the two overlays show for the first 2 s
// of play, 2 done; done is stored by the win, and a stage left in the middle starts over, TutorialStage.h).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class FruitsMove;

class SortItemsGame : public Component {
 public:
  static constexpr int kLastTutoStage = 1;
  static constexpr float kTutoTime = 2.0f;  // seconds the overlays show

  bool isStart = false;                     // play runs; every fruit copies it every frame
  bool isHeld = false;                      // a fruit is held
  std::vector<Handle<SceneObject>> Fruits;  // the baskets (every object tagged "Fruits"), found at start
  std::vector<Handle<SceneObject>> Tuto;    // the first two overlays are used
  Handle<SceneObject> Restart;              // shown during play, hidden on the win

  // Its staging step (MissionTable): the first four children of the day's variant of the object
  // "SortItemsGame" (the controller's kind) shown.
  void ShowItems();
  void StartLevel();
  // The completion test; every fruit calls it after each entry into a volume and when it is let go.
  void Check();
  void TutoStep();
  Sequence WaitTuto(float seconds);

  void OnStart() override;

 private:
  void PlaceCamera();
  bool InItsBasket(const SceneObject& fruit, const FruitsMove& mover) const;
  void Won();
};

}  // namespace sg
