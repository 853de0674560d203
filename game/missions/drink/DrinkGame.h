// The drink mission ("DrinkGame"): the seagull stands by a person at the bar ("PeopleBar") and drinks
// from "Drink" while a finger is held anywhere on the screen, filling the drink bar; lifting it stops.
// The person keeps looking around (PeopleScript::LookAroundDrink, started here) and a visible view volume
// tagged "RedViewDrink" turns with them: drinking inside it gets the seagull caught (the person throws,
// a cage comes down, the mission is lost 2.3 s later). Filling the bar wins. The text above the person
// ("PeopleBarText") shows "?" when the look-around cues that the person is about to look, a yellow "!"
// while the seagull is in view but not drinking, and a red "!" once it is caught.
//
// On the seagull (GameController's Player), enabled by staging; GameController calls StartLevel on the
// press of start. Being seen while drinking is the only loss: with the finger lifted the seagull may stay
// in view without end, and the RESTART button, shown while drinking is possible, is the way on.
// NOTE: the finger that presses RESTART is a finger held on the screen too: a hold that begins on it does
// not drink, or a player giving up in view would be caught on the way out.
//
// The drink adds 0.014 every frame and 0.014 every physics step the finger is held; the win is tested in
// the physics step only, so a total reached in a frame is confirmed at the next held step.
// Save store: "TutoDrink" (0 never shown, 1 the overlay shows for 2 s, 2 done; done is stored by the win,
// and a stage left in the middle starts over, TutorialStage.h). The person's look-around waits while it
// is 0.
// NOTE: the person's look-around runs as this component's sequence (and its later rounds on the person):
// it ends with whichever of the two goes first (engine/core/Sequence.h), so a person taken away mid-play
// leaves nothing running.
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Collider;

class DrinkGame : public Component {
 public:
  static constexpr float kSip = 0.014f;  // drunk per frame, and again per physics step, while held
  static constexpr int kLastTutoStage = 1;

  float speedDrink = 1.0f;                // the seagull's animation speed
  Handle<SceneObject> Drink;              // declared for the scene; the glass is found by name
  Handle<SceneObject> PeopleBar;          // the person group at the bar
  Handle<SceneObject> Flash;              // shown on a catch
  Handle<SceneObject> DrinkBarre;         // the bar panel; child 0 is the fill image
  Handle<SceneObject> Cage;               // template; child 2 shows when the loss is reported
  float totalPoint = 5.0f;                // what fills the bar
  Handle<SceneObject> Restart;            // the way out of a play without end: shown while drinking is possible
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();
  // The look-around's cue that the person is about to look: "?" on an empty text, else nothing.
  void ChangeText();
  Sequence Fail(int nbr);

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Catch(SceneObject& view);
  // The text above the person ("PeopleBarText").
  void SetText(const std::string& text, Color colour);
  // Whether the finger held now drinks: held, and not since a press on RESTART.
  bool Held();

  bool isStart = false;
  bool isDrinking = false;
  bool isCatch = false;
  float point = 0.0f;
  bool pressOnRestart_ = false;  // the current hold began on the RESTART button
};

}  // namespace sg
