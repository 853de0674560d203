// The animation events of the screen transitions (the wipe that hides staging and scene loads), turned
// into calls on the controller and the scene loader. On the objects "Trans" (states
// "TransStart", "TransEnd" whose end raises LoadScene) and the controller's LoadMiniGame (whose clip raises
// StartMiniGame and StartPlaying).
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Transition : public Component {
 public:
  void StartPlaying();
  void StartMiniGame();
  // Loads the location of "SceneSelect", or the night interlude after a won bonus day (the interlude's
  // own transition then loads the location); a lost attempt of a mission that retries in place (its row
  // of the mission table) is retried inside the scene instead.
  void LoadScene();
  void Haptic();
};

}  // namespace sg
