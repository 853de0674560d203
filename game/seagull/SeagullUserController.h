// Drives SeagullCharacter from the keyboard: throttle and turn from the "Vertical" and "Horizontal" axes,
// climb with U and dive with N, H to peck (Hit), E held to eat. No code switches it on; it acts wherever
// the scene places it, beside a SeagullCharacter.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class SeagullCharacter;

class SeagullUserController : public Component {
 public:
  Handle<SeagullCharacter> seagullCharacter;  // the one on this object, found at start
  float upDownInputSpeed = 3.0f;              // climb rate change per second while U or N is held

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace sg
