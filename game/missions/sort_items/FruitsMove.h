// A piece of fruit of the sort-items mission (SortItemsGame, on the main camera): the finger drags it at
// its depth, within a band of heights, and lets it drop under gravity. Entering any trigger volume makes it
// that volume's first child (a basket's fruits are its children before the basket's own last child), gives a
// heavy pulse and has the mission check the baskets; the first entry into the volume of its own name while
// play runs also earns the praise popup, once.
#pragma once

#include "engine/core/Component.h"
#include "game/missions/common/PointerDrag.h"

namespace sg {

class SortItemsGame;

class FruitsMove : public Component {
 public:
  static constexpr float kDefaultMinH = 1.6f;  // the band when the scene sets none (minH <= 0)
  static constexpr float kDefaultMaxH = 2.2f;

  float minH = 0.0f;  // lowest and highest height (world y) of a held fruit
  float maxH = 0.0f;

  bool Held() const { return isGrap; }

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  SortItemsGame* Mission() const;
  void Drop();

  bool isGrap = false;
  bool isFinish = false;
  bool isStart = false;
  bool isRight = false;
  PointerDrag drag_;  // the pick-up's depth (mZCoord) and offset (mOffset)
};

}  // namespace sg
