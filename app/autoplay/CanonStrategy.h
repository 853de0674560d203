// How the autoplayer plays the cannon mission: the cannon fires by itself, so it keeps a thumb on the
// stick and holds the aim on the next marked person, watching where the shells come down: each shell
// fired at an aim held still, landed, is one look for the search (AimSearch), and once shells come down
// on the person the aim is held there until the splash has caught them. The line, drawn once for the
// cannon as it stands at the start, gives the first look for free.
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

class CanonGame;

class CanonStrategy : public MissionStrategy {
 public:
  // The splash catches people about 2 m around it; within this the aim is on the person.
  static constexpr float kOnTarget = 0.8f;
  static constexpr int kShellsEach = 8;
  static constexpr double kSettle = 0.1;  // seconds the aim is held still before a shell counts
  static constexpr double kCaught = 6.0;  // seconds of shells on the person before another is tried

  void Play(AutoplayContext& context) override;

 private:
  enum class Phase { Choose, Grab, Aim, Watch, Hold };
  void Choose(AutoplayContext& context, CanonGame& game);
  void Aim(AutoplayContext& context, CanonGame& game);
  void Watch(AutoplayContext& context, CanonGame& game);
  // The newest shell fired since the aim settled, once it is in the scene.
  SceneObject* NewShell(AutoplayContext& context, const CanonGame& game);

  autoplay::BeginnerAim beginner_{{.liftToThrow = false}};  // --autoplay-clumsy: the screen alone
  Phase phase_ = Phase::Choose;
  Handle<SceneObject> target_;
  Handle<SceneObject> shell_;
  std::set<uint64_t> seen_;        // shells seen already, by ObjectKey
  std::map<uint64_t, int> tries_;  // people, by ObjectKey
  autoplay::AimSearch search_;
  autoplay::LauncherStick thumb_;
  Vec2 near_{0.0f};
  Vec2 aim_{0.0f};         // the aim held for the shell being watched
  bool firstLook_ = true;  // the line drawn at the start still shows the cannon's own aim
  double still_ = -1.0;
  double holding_ = 0.0;
  Vec3 lastSeen_{0.0f};
};

}  // namespace sg
