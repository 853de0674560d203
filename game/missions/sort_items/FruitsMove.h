// A piece of fruit of the sort-items mission (SortItemsGame, on the main camera): the finger drags it at
// its depth, within a band of heights, and lets it drop under gravity. Entering any trigger volume makes it
// that volume's first child (a basket's fruits are its children before the basket's own last child), gives a
// heavy pulse and has the mission check the baskets (as does letting it go); the first entry into the
// volume of its own name while play runs also earns the praise popup, once.
//
// A fruit dropped beside the table and the baskets lands on the world's floor (the collider named "Floor")
// outside every basket and goes back to its place on the table a moment later, out of any basket it was in: on the
// ground behind the table nobody could see it, let alone pick it up. One that falls far below its place (no floor under
// it) goes back at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/missions/common/PointerDrag.h"

namespace sg {

class SortItemsGame;

class FruitsMove : public Component {
 public:
  static constexpr float kDefaultMinH = 1.6f;  // the band when the scene sets none (minH <= 0)
  static constexpr float kDefaultMaxH = 2.2f;
  static constexpr const char* kFloorName = "Floor";
  static constexpr float kOnFloorTime = 0.5f;  // seconds a fruit lies on the floor before it goes back
  static constexpr float kLostDrop = 3.0f;     // metres below its place at which a fruit is lost
  // The child "Drop", when there is one, marks while the fruit is held what lies under it.
  static constexpr const char* kDropMark = "Drop";
  static constexpr float kMarkRayStart = 0.15f;  // metres under the fruit's middle: past its own collider
  static constexpr float kMarkRayLength = 5.0f;

  float minH = 0.0f;  // lowest and highest height (world y) of a held fruit
  float maxH = 0.0f;

  bool Held() const { return held_; }
  // True while the fruit overlaps the trigger volume (between its entry and its exit).
  bool Inside(const SceneObject& volume) const;

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  SortItemsGame* Mission() const;
  void Drop();
  Sequence BackToTable();
  void GoHome();

  bool held_ = false;
  bool isFinish = false;
  bool isStart = false;
  bool isRight = false;
  bool returning_ = false;                   // lying on the floor, about to go back
  std::vector<Handle<SceneObject>> inside_;  // the trigger volumes (baskets) it overlaps
  PointerDrag drag_;                         // the pick-up's depth (mZCoord) and offset (mOffset)
  Vec3 home_{0.0f};                          // its place on the table, at start
  Quat homeRotation_ = kQuatIdentity;
  Handle<SceneObject> homeParent_;
};

}  // namespace sg
