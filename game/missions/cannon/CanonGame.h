// The cannon mission ("CanonGame", day 9): the seagull mans a launcher, "Bazooka", that fires poop shells
// on its own, over and over, from the moment the mission starts; the player only aims it, by dragging,
// with the path drawn from the launcher. A shell that lands in the target area ("PoopDetect2") splashes
// and catches the people around it (PoopProjectile); as many catches as there are marked people win.
// No time limit, no way to lose. The Space key fires one extra shell at once.
//
// On the main camera beside GameController, which enables it when the mission is staged and calls
// StartLevel on the press of start. The scene's objects: "Bazooka" (an AnimationController whose state
// "Bazooka" raises the firing event, handled by its CanonFire; child 0 the muzzle effect, child 1 the
// shell template carrying PoopProjectile), "LineRendrer" (the line, kept on the launcher every frame),
// "CamCanonPos", "PoopDetect2", and people tagged "People" with PeopleScript (single-person layout).
// The rate of fire is the "Bazooka" clip's: a request while it plays leaves it playing.
// The line is taken again whenever the aim turns, so it is the path the shells really fly.
// Save store: "TutoCanon", the tutorial stage (LaunchMission.h).
#pragma once

#include "game/missions/aim_launch/LaunchMission.h"

namespace sg {

class CanonGame : public LaunchMission {
 public:
  static constexpr float kFirePoll = 0.1f;  // seconds between fire requests
  static constexpr float kKeyShotScale = 0.95f;
  static constexpr float kSureSplash = 0.7f;  // of the splash radius: the line turns green within it

  Handle<SceneObject> Bazooka;  // "Bazooka", found at start
  Handle<SceneObject> Poop;     // its second child: the shell template

  CanonGame();

  // One shell (the firing event of the "Bazooka" clip, through CanonFire).
  void Shoot();
  // A person caught by a shell's splash (PoopProjectile): a popup while targets remain, the win after the last.
  void TouchPeople();
  // Automatic fire: asks the launcher to play "Bazooka" every 0.1 s while canShoot.
  Sequence ShootE() override;

  void OnFrame() override;

 protected:
  void FindLauncher() override;
  SceneObject* Aimed() const override { return Bazooka.Get(); }
  SceneObject* ProjectileTemplate() const override { return Poop.Get(); }
  void StartOwnFlow() override { StartSequence(ShootE()); }
  // The line ends where a shell splashes: in the target area, not at the people it flies through.
  bool StopsLine(const SceneObject& object, bool trigger) const override {
    return !trigger || object.name == "PoopDetect2";
  }
  // On target: the line ends in the target area with a person not yet caught inside the splash.
  bool EndsOnTarget(const SceneObject* stoppedBy, Vec3 end) override;
};

}  // namespace sg
