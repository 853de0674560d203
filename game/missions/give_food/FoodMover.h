// A piece of food of the feeding mission (GiveFoodGame, on the main camera): it rides the belt toward +z
// while nobody holds it, the finger drags it (at twice its depth, so it travels about twice as far as the
// finger, within the mission's band of heights), and the first trigger volume it enters decides: the
// volume of its own name ("Food", "Bad") takes it and starts the eating, any other loses the mission.
//
// NOTE: a piece that has entered a volume is held still there (its body frozen) until it is destroyed or the
// scene ends: falling out and back in would count it twice, and falling into a volume of another name would
// lose a won delivery. A release over it therefore no longer drops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "game/missions/common/PointerDrag.h"

namespace sg {

class GiveFoodGame;

class FoodMover : public Component {
 public:
  static constexpr float kStep = 0.012f;          // travel a physics step, metres along world +z
  static constexpr float kDepthScale = 2.0f;      // the pointer is read at this many times the piece's depth
  static constexpr float kMinTravelScale = 0.5f;  // no travel at this time scale or slower

  bool Held() const { return held_; }
  bool Finished() const { return isFinish; }

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  GiveFoodGame* Mission() const;
  void Drop();
  void Deliver(SceneObject& volume, bool eat);

  bool held_ = false;
  bool isFinish = false;
  bool isStart = false;
  float min = 0.0f;
  float max = 0.0f;
  PointerDrag drag_;  // the pick-up's depth (mZCoord) and offset (mOffset)
};

}  // namespace sg
