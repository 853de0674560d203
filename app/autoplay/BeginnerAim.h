// A beginner's hand on a launch mission (throw-poop, save-people, cannon), deciding from the screen alone:
// the people whose arrow shows, where they show, and the aim line as it is drawn, whose far end is where
// the shot comes down. The beginner presses anywhere low on the screen, drags a little and watches where
// the end of the line goes, learns from that how the line follows the finger (the secant rule on screen
// pixels: a probe each way, then Broyden's update), and keeps nudging the end toward the person's feet
// until the line turns green (it ends on them: LaunchMission); then lifts the finger to throw, or, for the cannon that
// fires by itself, holds it there until the person is caught. Every move waits for the line to settle and for a
// reaction (Beginner.h); the finger itself is late and a few pixels off (Finger.h).
//
//   BeginnerAim aim({.liftToThrow = true});
//   aim.Play(context, *line, panelShown);   // every frame while the mission is on
//
// A person the line will not come down on after a good many nudges (a tree in the way) is left for the
// others, and tried again when they are done. A green line whose throw still missed (it grazed a roof's
// edge) is nudged a few pixels before the next throw, and after a few such misses another person is tried.
// An attempt that has reached nobody for kGiveUp seconds is given up with the HUD's RESTART (counted in
// context.restarts): a new attempt, with a fresh look at it.
// A drag only reaches so far: past a small budget of the screen the finger is lifted and put down again,
// the next drag going on from the aim the last one left (where a lift throws, that is a throw too).
#pragma once

#include <cstdint>
#include <map>

#include <glm/mat2x2.hpp>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace sg {

class LineRenderer;

namespace autoplay {

struct BeginnerAimRule {
  bool liftToThrow = true;  // lifting the finger throws (throw-poop, save-people); else the cannon fires on
  float aimHeight = 0.0f;   // metres above a person's feet the line's end is steered to
  // The line turns green when it ends on a target (LaunchMission): that, seen, is the cue to throw.
};

class BeginnerAim {
 public:
  explicit BeginnerAim(BeginnerAimRule rule) : rule_(rule) {}

  // `line`: the aim line as drawn; `playing`: the mission's panel shows.
  void Play(AutoplayContext& context, const LineRenderer* line, bool playing);

 private:
  static constexpr double kGiveUp = 80.0;  // seconds without a hit before RESTART

  enum class Phase { Choose, Press, Look, Watch, Restart };
  struct Sight {
    Vec2 end{0.0f};      // where the line ends on the screen
    Vec2 target{0.0f};   // the point of the person it should end at
    bool green = false;  // the line says the shot reaches a target
  };
  bool See(AutoplayContext& context, const LineRenderer& line, Sight& sight);
  void Choose(AutoplayContext& context);
  void Look(AutoplayContext& context, const LineRenderer& line);
  void Nudge(AutoplayContext& context, const Sight& sight);
  void Jiggle(AutoplayContext& context, const Sight& sight);
  void Learn(Vec2 moved, Vec2 followed);
  void Lift(AutoplayContext& context);
  // True once the attempt is given up (RESTART tapped).
  bool GiveUp(AutoplayContext& context);

  BeginnerAimRule rule_;
  Phase phase_ = Phase::Choose;
  Handle<SceneObject> target_;
  std::map<uint64_t, int> tries_;  // nudges spent on each person so far, by ObjectKey
  ReactionTimer react_;
  bool held_ = false;
  Vec2 pressAt_{0.0f};     // where this drag began (as aimed)
  Vec2 finger_{0.0f};      // where the finger was last sent
  Vec2 lastFinger_{0.0f};  // ...and where it was before that
  Vec2 lastEnd_{0.0f};     // the line's end when the finger was last sent
  Vec2 seenEnd_{0.0f};     // the line's end one frame ago
  double sentAt_ = -1e9;   // when the finger was last sent
  double watchFrom_ = 0.0;
  double greenSince_ = -1.0;
  double restartAt_ = 0.0;    // the cannon: since when the line has been green
  double progressAt_ = -1.0;  // when a marked person was last seen to go (or the attempt began)
  size_t marked_ = 0;
  int probes_ = 0;  // probes done: 0, 1 (sideways), 2 (up)
  bool learnt_ = false;
  bool threwGreen_ = false;  // the last throw was on a green line (a miss then asks for a nudge)
  bool jiggle_ = false;      // nudge the next green line a little before throwing
  glm::mat2 follow_{1.0f};   // column i: pixels the line's end moves per pixel of finger along axis i
};

}  // namespace autoplay
}  // namespace sg
