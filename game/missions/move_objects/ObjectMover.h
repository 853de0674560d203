// An obstacle of the move-objects mission (MoveObjectsGame, on the seagull): the finger drags it along one
// world axis only (x when `hor`, else z), within 1.5 m either side of its parent's position, held at height
// `hight`; it never moves by physics (its body stays frozen). Bumping into another collider while dragged
// stops it where the contact began on that side: the far end of its range on that side becomes its
// present position until the contact ends, so it can still go back the other way.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "game/missions/common/PointerDrag.h"

namespace sg {

class MoveObjectsGame;

class ObjectMover : public Component {
 public:
  static constexpr float kRange = 1.5f;  // metres either side of the parent

  bool hor = true;     // slides along world x (else z)
  float hight = 0.0f;  // world height while dragged

  bool Held() const { return held_; }
  float Min() const { return min; }
  float Max() const { return max; }

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  MoveObjectsGame* Mission() const;
  float Along(Vec3 p) const { return hor ? p.x : p.z; }
  void ResetRange();
  void Let();

  bool held_ = false;
  bool isFinish = false;
  bool isStart = false;
  float min = 0.0f;
  float max = 0.0f;
  Vec3 start_{0.0f};  // the starting world position (x, y, z)
  PointerDrag drag_;  // the pick-up's depth (mZCoord) and offset (mOffset)
};

}  // namespace sg
