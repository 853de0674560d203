// The location panel of the menu: the beach (0, scene "Game"), Egypt (1) and the night beach (2), each
// open once "SceneUnlock" + n = 1 (the beach from the first run, Egypt after day 16, the night beach after
// day 32). Selecting another open location stores it as "SceneSelect" and plays the transition "TransEnd"
// on the object "Trans", whose end loads that location's scene; selecting the current one is a light pulse.
//
// Each entry of `LocationO` (index = location number): child 1's child 0 carries the picture, tinted white
// when open and with LockColor when locked; child 2 is the select button, whose int argument is the
// location number; child 3 is the lock icon.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Location : public Component {
 public:
  std::vector<Handle<SceneObject>> LocationO;  // scene-set, one entry per location
  int sceneSelect = 0;                         // copy of "SceneSelect"
  int sceneUnlock = 0;                         // not used
  Color LockColor{0.35f, 0.35f, 0.4f, 1.0f};   // scene-set: tint of a locked entry's picture

  // The entries' select handler.
  void Select(int nbr);
  // Brings the entries in line with the save store.
  void Check();

  void OnStart() override;
};

}  // namespace sg
