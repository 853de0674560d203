// How the autoplayer plays one mission: a small state machine that looks at the screen and the scene each
// frame and moves the finger (or the joystick). It never calls game methods or writes the save store.
//
// A strategy is made when its mission is launched and dropped with the scene; Play runs before every
// frame while the mission is on (launched and not yet finished).
#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace sg {

class Engine;
class Finger;
namespace autoplay {
class Beginner;
}

struct AutoplayContext {
  Engine& engine;
  Finger& finger;
  // Deliberate misses for the tests of retries: the first `missesLeft` attempts are thrown away.
  int& missesLeft;
  // A beginner (--autoplay-clumsy): the finger already moves late and a few pixels off (Finger.h); the
  // strategy must also decide from the screen alone: where things show (their projected positions, while
  // in view), the line as it is drawn, the texts and the HUD, never the game's fields, exact positions of
  // hidden things or the preview world. When it gives an attempt up with RESTART it counts it in `restarts`.
  bool clumsy = false;
  autoplay::Beginner* beginner = nullptr;  // the beginner's draws (reaction times); null unless clumsy
  int* restarts = nullptr;
};

class MissionStrategy {
 public:
  virtual ~MissionStrategy() = default;
  virtual void Play(AutoplayContext& context) = 0;
};

// The strategies by mission key, one row each; adding a strategy is its own file pair (StrategyKit.h has
// what strategies share) plus its row in MissionStrategy.cpp.
// NOTE: a table, not self-registration: the app is a static archive, whose unreferenced files the linker
// would drop.
struct StrategyRow {
  std::string_view key;  // the mission key, as in the game's mission table
  std::unique_ptr<MissionStrategy> (*make)();
};
std::span<const StrategyRow> Strategies();

// The strategy of a mission key; null when the autoplayer cannot play that mission.
std::unique_ptr<MissionStrategy> MakeStrategy(std::string_view key);

}  // namespace sg
