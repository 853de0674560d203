// The wing beat of the flying birds (the seagull of the crow chase and of the fly mission, the crow):
// the animation float "Forward" at 0 for 1.5..3 s, then at 1 for 0.5..2 s, over and over, for as long as
// the bird's component lives (before and after play too).
#pragma once

#include "engine/core/Sequence.h"

namespace sg {

class Component;

// Run it as a sequence of `bird`, whose object carries the AnimationController (none: it only waits).
Sequence FLyMove(Component& bird);

}  // namespace sg
