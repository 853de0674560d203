// A gauge needle that sweeps up and down between local heights -450 and 450 (overshooting by at most one
// step) at a constant rate while it is not stopped; the poop mission reads the needle of its start gauge
// once to rate the player's start. A needle outside the band turns back toward it at the next step, and a
// stopped needle keeps its direction for when it moves again.
// Units: `speed` is in the parent's local units per physics step, not scaled by time.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class PointerScript : public Component {
 public:
  static constexpr float kBand = 450.0f;

  float speed = 0.0f;
  bool stop = false;  // freezes the needle while set

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  float move = 0.0f;  // +speed going up, -speed going down
};

}  // namespace sg
