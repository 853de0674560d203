// A bouncy prop (a drum skin, a rubber ball pad): whatever body hits it is thrown back off its surface.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Bouncer : public Component {
 public:
  // On every collision: logs "Bounce"; a hitting object with a physics body gets an impulse of `power`
  // along the first contact's normal, out of this prop's surface. One without a body is left alone.
  void OnCollisionEnter(const Collision& collision) override;

  float power = 0.0f;  // impulse, N s
};

}  // namespace sg
