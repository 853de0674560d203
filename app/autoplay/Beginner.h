// The beginner of --autoplay-clumsy: how late a person new to the game reacts and how far off their finger
// lands. The finger (Finger.h) carries every move it is asked for out this late and this far off, so a
// strategy that plays as a beginner decides from the screen alone and lives with the lag and the error.
//
// The draws come from a generator of the beginner's own, seeded once: the game's random numbers are left
// alone, so a beginner's run is the same run for the same seed, and the game behaves as it would for anyone.
#pragma once

#include <random>

#include "engine/math/MathTypes.h"

namespace sg::autoplay {

class Beginner {
 public:
  static constexpr double kMinReaction = 0.3;  // seconds between seeing and the finger moving
  static constexpr double kMaxReaction = 0.8;
  static constexpr float kPointingError = 5.0f;  // pixels at most between the aimed point and the touch

  explicit Beginner(unsigned seed = 2027) : random_(seed) {}

  // The delay of the next reaction, in [kMinReaction, kMaxReaction].
  double Reaction();
  // Where the finger lands when it aims at nothing in particular: a point within kPointingError of the
  // origin, drawn afresh for every press.
  Vec2 PointingError();

 private:
  std::mt19937 random_;
};

// Waits out a reaction to something the screen shows: Ready turns true once `seen` has held for one
// reaction's delay, and starts over when it stops holding.
class ReactionTimer {
 public:
  bool Ready(Beginner& beginner, double now, bool seen);
  void Reset() { since_ = -1.0; }

 private:
  double since_ = -1.0;  // when `seen` started holding; -1: it does not
  double delay_ = 0.0;
};

}  // namespace sg::autoplay
