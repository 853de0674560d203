// The boot loader, the one game component of the app's first scene ("Boot"): it keeps its object alive
// across scene loads, initialises the analytics service, and opens the location of "SceneSelect".
#pragma once

#include "engine/core/Component.h"

namespace sg {

class LoadScene : public Component {
 public:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace sg
