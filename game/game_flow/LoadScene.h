// The boot loader, the one game component of the app's first scene ("Boot"): it keeps its object alive
// across scene loads, initialises the analytics service, and opens the location of "SceneSelect" on its
// menu ("Retry" is cleared: a day staged at once belongs to the run that asked for it).
// NOTE: no other location stands in for one whose scene file is missing from the install: the load fails
// and the game stops with one message naming the file (the scene library's), as for any scene.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class LoadScene : public Component {
 public:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace sg
