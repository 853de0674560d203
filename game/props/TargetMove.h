// A wandering target (a fly over the fruit, a firefly by a lamp): every physics step it moves its local
// position at one unit per second toward a goal, and draws a new goal every `accelerationTime` seconds
// inside a small box of its parent's space: x in -0.2..0.2, y in 0.2..1.3, z at -0.35.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class TargetMove : public Component {
 public:
  void OnPhysicsStep() override;

  float accelerationTime = 0.1f;  // seconds between new goals
  float maxSpeed = 5.0f;          // kept for the scenes; the pace is one unit per second

 private:
  Vec3 movement{0.0f};    // the goal, local
  float timeLeft = 0.0f;  // seconds until the next goal
};

}  // namespace sg
