// How the autoplayer plays the save-people mission: it picks a marked swimmer, drags to turn the ring,
// lifts the finger to throw, and watches where the ring comes down; the next throw at that swimmer is
// aimed from where the last ones landed (AimSearch). The line is drawn once, for the ring as it stands at
// the start, so it tells where that first aim lands and nothing after a drag: the landings do.
#pragma once

#include <map>
#include <set>

#include "app/autoplay/AimSearch.h"
#include "app/autoplay/BeginnerAim.h"
#include "app/autoplay/LauncherStick.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace sg {

class SavePeopleGame;

class SavePeopleStrategy : public MissionStrategy {
 public:
  // A ring down within this of the swimmer is as good as it gets (metres on the water).
  static constexpr float kOnTarget = 0.4f;
  static constexpr int kThrowsEach = 8;
  static constexpr double kSettle = 0.15;  // seconds the ring is held still before the throw
  static constexpr double kFlight = 4.0;   // a ring not seen down by then is read where it is

  void Play(AutoplayContext& context) override;

 private:
  enum class Phase { Choose, Grab, Aim, Fly };
  void Choose(AutoplayContext& context, SavePeopleGame& game);
  void Aim(AutoplayContext& context, SavePeopleGame& game);
  void Fly(AutoplayContext& context, SavePeopleGame& game);
  // The ring thrown last, once it is in the scene.
  SceneObject* FindThrown(AutoplayContext& context, const SavePeopleGame& game);
  // Where the line drawn at the start comes down, read once before any drag: the landing of the first aim.
  void ReadTheFirstLine(SavePeopleGame& game, SceneObject& target);

  autoplay::BeginnerAim beginner_{{.liftToThrow = true}};  // --autoplay-clumsy: the screen alone
  Phase phase_ = Phase::Choose;
  Handle<SceneObject> target_;
  Handle<SceneObject> thrown_;
  std::set<uint64_t> seenRings_;   // rings in the scene before the last throw, by ObjectKey
  std::map<uint64_t, int> tries_;  // swimmers, by ObjectKey
  autoplay::AimSearch search_;
  autoplay::LauncherStick thumb_;
  Vec2 near_{0.0f};
  Vec2 thrownAt_{0.0f};   // the ring's angles at the release
  bool dragged_ = false;  // a drag has turned the ring since the start
  double still_ = 0.0;    // since when the ring has been at the angles asked
  double releasedAt_ = 0.0;
};

}  // namespace sg
