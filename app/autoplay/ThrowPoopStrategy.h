// How the autoplayer plays the throw-poop mission: it picks a marked person, drags on the screen and
// watches the preview line (recomputed every half second from the aim as it stands) until the line comes
// down on that person, then lifts the finger to throw; then the next person. The aim is found by the line
// alone (AimSearch, each look at a fresh line standing for a landing), lobbing over what stands in the
// way when a direct line keeps hitting it. A person it could not find a line to is tried again last.
#pragma once

#include <map>

#include "app/autoplay/AimSearch.h"
#include "app/autoplay/BeginnerAim.h"
#include "app/autoplay/LauncherStick.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace sg {

class ThrowPoopGame;

class ThrowPoopStrategy : public MissionStrategy {
 public:
  // Within this of the person's middle the line counts as on them (metres on the ground).
  static constexpr float kOnTarget = 0.3f;
  // Looks at the line from each first aim, and the throw's time to land.
  static constexpr int kLooksEach = 7;
  static constexpr double kFlight = 3.2;

  void Play(AutoplayContext& context) override;

 private:
  enum class Phase { Choose, Grab, Search, Throw, Watch };
  void Choose(AutoplayContext& context, ThrowPoopGame& game);
  void Search(AutoplayContext& context, ThrowPoopGame& game);
  // True once the launcher has held `angles` long enough for a fresh line.
  bool HeldFresh(AutoplayContext& context, ThrowPoopGame& game, Vec2 angles);
  void Release(AutoplayContext& context);

  autoplay::BeginnerAim beginner_{{.liftToThrow = true}};  // --autoplay-clumsy: the screen alone
  Phase phase_ = Phase::Choose;
  Handle<SceneObject> target_;
  std::map<uint64_t, int> tries_;  // by ObjectKey
  autoplay::AimSearch search_;
  autoplay::LauncherStick thumb_;
  Vec2 rest_{0.0f};      // the launcher's angles when the person was chosen
  bool steady_ = false;  // the launcher is at the angles asked
  double steadySince_ = 0.0;
  double thrownAt_ = 0.0;
};

}  // namespace sg
