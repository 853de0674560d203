// The throw-poop mission ("ThrowPoopGame", day 2): the seagull stands still and throws poop at the
// townspeople. The player drags to turn the throw, watches the predicted path and lifts the finger to
// throw; the path bends at the obstacles exactly as a throw would, since the preview world holds invisible
// copies of them. As many hits as there are marked people win; there is no time limit and no way to lose.
//
// On the main camera beside GameController, which enables it when the mission is staged and calls
// StartLevel on the press of start. The scene's objects: "PoopToThrow" (the aimed object; it carries the
// line, and its first child is the poop template, whose copies carry the tag "PoopProj" and a collider),
// "Obstacles" (whose children the preview respects), "CamThrowPoopPos", and people tagged "People" whose
// animated model is their child 0 (PeopleScript reports a hit here, as this component's PeopleHitMission).
// The preview is refreshed every 0.5 s for as long as the component lives, after the win too.
// Save store: "TutoThrowPoop", the tutorial stage (LaunchMission.h).
#pragma once

#include <string>

#include "game/missions/aim_launch/LaunchMission.h"
#include "game/people/PeopleHitMission.h"

namespace sg {

class ThrowPoopGame : public LaunchMission, public PeopleHitMission {
 public:
  static constexpr float kPreviewPeriod = 0.5f;  // seconds between previews
  static constexpr float kWinDelay = 0.7f;       // from the last hit to the end of the mission

  Handle<SceneObject> PoopToThrow;  // found at start
  Handle<SceneObject> Poop;         // its first child: the template of the throws
  Handle<SceneObject> PA;           // effect copied at a person who is hit
  std::string Poopface;             // texture names given to a person who is hit
  std::string Poopbody;
  Handle<SceneObject> obstacles;  // "Obstacles", found at start

  ThrowPoopGame();

  // A person was hit (PeopleScript): two popups while targets remain, one and the win after the last.
  void TouchPeople() override;
  void Shoot();
  Sequence ShootE() override;
  Sequence Prediction();
  Sequence Win();
  void copyAllObstacles();
  void killAllObstacles();

  std::string_view HitMissionKey() const override { return "ThrowPoopGame"; }
  SceneObject* HitEffect() const override { return PA.Get(); }
  std::string PoopBodyTexture() const override { return Poopbody; }
  std::string PoopFaceTexture() const override { return Poopface; }

  void OnDestroy() override;

 protected:
  void FindLauncher() override;
  SceneObject* Aimed() const override { return PoopToThrow.Get(); }
  SceneObject* ProjectileTemplate() const override { return Poop.Get(); }
  void AfterStart() override { copyAllObstacles(); }
  void StartOwnFlow() override { StartSequence(Prediction()); }
  void Released() override { ThrowOnRelease(); }
  // The obstacles do not end the line: the preview bounces off their copies, and the line shows that.
  bool StopsLine(const SceneObject& object, bool trigger) const override;
};

}  // namespace sg
