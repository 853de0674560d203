// A self-destroying effect: its object is destroyed 4 s after start (popups, splashes, bursts).
#pragma once

#include "engine/core/Component.h"

namespace sg {

class DestroyParticules : public Component {
 public:
  void OnStart() override;

 private:
  Sequence DestroyLater();
};

}  // namespace sg
