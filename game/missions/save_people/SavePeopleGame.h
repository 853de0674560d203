// The save-people mission ("SavePeopleGame", day 8): swimmers wait in the sea, held in place, and the
// seagull throws rescue rings to them. The player drags to turn the ring, sees its path and lifts the
// finger to throw. As many rescues as there are marked swimmers win; no time limit, no way to lose.
//
// On the main camera beside GameController, which enables it when the mission is staged and calls
// StartLevel on the press of start. The scene's objects: "SaveO" (its first child is the ring: the aimed
// object and the template of the throws, whose copies carry the tag "SaveRing", a collider, a first child
// shown when thrown and a BuoyScript the throw switches on), "LineRendrer" (the line, kept on the ring
// every frame), "CamSavePos", and the swimmers: person groups tagged "People" (PeopleScript picks the
// model and pins it at its start, and reports a rescue here, as this component's PeopleHitMission).
// Save store: "TutoSavePeople", the tutorial stage (LaunchMission.h).
#pragma once

#include <string_view>

#include "game/missions/aim_launch/LaunchMission.h"
#include "game/people/PeopleHitMission.h"

namespace sg {

class SavePeopleGame : public LaunchMission, public PeopleHitMission {
 public:
  Handle<SceneObject> RingHolder;  // "SaveO", found at start
  Handle<SceneObject> Ring;        // its first child: the ring
  Handle<SceneObject> PA;          // effect copied at a swimmer who is reached

  SavePeopleGame();

  // A swimmer was reached (PeopleScript): two popups while swimmers remain, one and the win after the last.
  void TouchPeople() override;
  Sequence ShootE() override;

  std::string_view HitMissionKey() const override { return "SavePeopleGame"; }
  SceneObject* HitEffect() const override { return PA.Get(); }

 protected:
  void FindLauncher() override;
  SceneObject* Aimed() const override { return Ring.Get(); }
  SceneObject* ProjectileTemplate() const override { return Ring.Get(); }
  void Released() override { ThrowOnRelease(); }
  // A ring a swimmer caught stays with them; a ring that reached nobody goes inert and stays where it lies.
  bool HeldByTarget(const SceneObject& shot) const override;
  bool KeepsMissedShots() const override { return true; }
};

}  // namespace sg
