// The targets of the launch missions: every person tagged "People" who is not flat gets a copy of the
// marker template above them and counts as a target. The copies are named "ArrowButtomRed(Clone)", the
// name under which the people and the cannon's shell find and hide a marker when its person is hit.
//
//   totalPeople = MarkTargets(engine, Arrow.Get(), {.localPosition = {0, 2, 0}, .factor = 3});
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

struct MarkerRule {
  Vec3 localPosition{0.0f, 2.0f, 0.0f};  // the marker's place on its person
  float factor = 1.0f;                   // the marker's local scale is multiplied by this...
  bool byFirstChildHeight = false;       // ...and by the local y scale of the person's first child
};

// Marks the eligible people and returns how many there are. A missing template is logged; the people
// are counted all the same.
int MarkTargets(Engine& engine, const SceneObject* arrow, const MarkerRule& rule);

}  // namespace sg
