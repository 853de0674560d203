// The cannon's firing event (on the launcher "Bazooka" of the cannon world, beside its
// AnimationController): at the "Bazooka" clip's event the phone kicks, the muzzle effect (the
// launcher's child 0) plays and the cannon mission on the main camera fires one shell (CanonGame::Shoot).
// Without a CanonGame on the main camera only the kick and the effect happen.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class CanonFire : public Component {
 public:
  // The clip's event.
  void Bazooka();
};

}  // namespace sg
