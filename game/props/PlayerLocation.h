// Keeps its object above or below the seagull: every frame the object takes the seagull's x and z and
// keeps its own height (a shadow on the ground, a marker in the sky).
#pragma once

#include "engine/core/Component.h"

namespace sg {

class PlayerLocation : public Component {
 public:
  Handle<SceneObject> Player;  // the object tagged "Player", found at start

  void OnStart() override;
  void OnFrame() override;

 private:
  bool warned_ = false;
};

}  // namespace sg
