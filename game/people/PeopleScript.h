// A townsperson. The same component serves every mission: at start it copies the day's mission key from
// GameController and does what that mission's row of the mission table says of its people (PeopleRole,
// MissionTable.h): picks the person model to show, sets an idle pose, starts looking around, or prepares
// a chase, a rescue or a boat ride; hits by projectiles and rescue rings arrive as trigger entries.
//
// Two layouts: a person group (this component on a group whose children 1 .. count-2 are alternative
// models, child nbr shown) or a single person (this object tagged "People", with an AnimationController
// and, at child 1, the SkinnedMeshRenderer that can be soiled; in the throw-poop mission the animated
// model is child 0).
//
// Fields read by missions: isFlat (never a target), nbr (the model shown), isCatch (hit, or caught the
// seagull). The escape mission writes isStart and speed.
//
// Hits: trigger entries reach this component on its own object only, so a person group that can be hit
// needs a collider on the group object itself. The mission counting a hit is found on the main camera as a
// PeopleHitMission playing the day's key; a ring is told it reached someone through its RescueRing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/MissionTable.h"

namespace sg {

class AnimationController;
class PeopleHitMission;

class PeopleScript : public Component {
 public:
  std::vector<std::string> Anim;  // idle pose flags; one is switched on at start in some missions
  bool isFlat = false;
  bool isCatch = false;
  bool isStart = false;        // chasing the seagull (escape mission)
  float speed = 0.0f;          // chase speed, units per second
  float rotationSpeed = 0.0f;  // turning rate while chasing: slerp factor per second
  int nbr = 0;                 // index of the model shown among the group's children
  bool clockwise = false;      // LookAround turns by decreasing yaw

  // Shows one model of the group, child nbr drawn from 1 .. count-2 (1 for groups of fewer than three).
  void ChoosePeople();
  // Endless random looking around (steal mission) until isCatch: each turn is a 1 s glide by 0..149
  // degrees of yaw, the next one starting 0, 1 or 2 s later (so glides may overlap).
  Sequence LookAround();
  // The bar person's look pattern (drink mission) until isCatch; polls once a second while "TutoDrink" is
  // still 0. DrinkGame starts the first one as its own sequence; the loop then runs on this component.
  // Every turn that brings the red view onto "SeagullModel" is cued ("?", DrinkGame::ChangeText)
  // DrinkSight::kCueLead before it starts: the look at local yaw -130 always, a random turn when it
  // reaches the seagull (DrinkSight::TurnReaches).
  Sequence LookAroundDrink();
  // Escape mission: after a hit (speed 0, sequences stopped) the chase resumes faster 1.5 s later.
  void StartWaking();
  Sequence WaitWakeUp();
  // Escape mission only: chase "SeagullModel" at a random speed in 3..6.
  void StartGame();
  // Save-people mission: the chosen model's body is frozen in place.
  void SavePeople();
  // Boat mission: the chosen model's kit controllers go off, its body keeps its height, it stands.
  void ActiveBoats();

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void CopyMissionKey();
  void SetIdlePose(SceneObject* holder);
  void Chase();
  void ChangeDrinkText();
  void Rescue(SceneObject& ring);
  void TakePoopHit(SceneObject& projectile);
  void MarkCaught(PeopleHitMission* mission);
  void Soil(SceneObject* model, PeopleHitMission* mission);
  PeopleHitMission* HitMission();
  SceneObject* Model() const;  // child nbr, null when out of range
  AnimationController* AnimatorOf(SceneObject* model);
  void WarnOnce(bool& warned, const std::string& what);

  std::string miniGame;        // the day's mission key, copied at start and at every trigger entry
  PeopleRole role_;            // its row's people, copied with the key (a key of no row: nothing to do)
  Handle<SceneObject> Player;  // what is chased: "SeagullModel"
  bool warnedNoAnimator_ = false;
  bool warnedNoPlayer_ = false;
  bool warnedNoDrinkGame_ = false;
};

}  // namespace sg
