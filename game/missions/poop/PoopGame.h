// The poop mission ("PoopGame"), the first mission of the career, with its own tutorial. It sits on the
// main camera beside GameController, which enables it when the mission is staged and calls StartGame on
// the press of start.
//
// The flow: a passer-by is drawn as the target and the camera flies to it and back (SearchTarget) while
// the seagull takes off (StartGamePoop); once the seagull cruises and has come within reach of the
// target's line, the prompt shows and a tap (or sinking below height 5, see SeagullCharacter) makes it
// hover over the square (WaitForPoop), turned to the target and within reach of it; the push control comes
// up (PoopPusher), the poop falls under joystick steering (JoystickPlayerExample) and its splash decides
// the day. A lost day is retried in the scene from the fall (RetryFall, called at the end of the closing
// transition). From the preview's end to the end of steering an arrow at the screen's edge points at the
// target whenever it is out of view (the TargetPointer of the HUD object named "TargetPointer", if any).
//
// Save store: "TutoPoop" (tutorial step 0..9, written by TutoStep; 9 = done, stored by the win), "day" (the
// tutorial and the steering help run on day 1 only) and "TutoMenu" (0: the tutorial target, the eighth
// person, is used). A stored step is resumed by the kit's rule (TutorialStage.h): on day 1 the tutorial
// starts again from step 0, on a later day an unfinished one counts as done, so taps open either way.
// The start gauge (Jauge) comes up when the mission is staged and goes once its needle has been read.
// The seagull's flight and the falling poop report to it as their PoopDropMission.
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "game/seagull/PoopDropMission.h"

namespace sg {

class JoystickPlayerExample;
class PostProcessVolume;
class SeagullCharacter;
class TargetPointer;

class PoopGame : public Component, public PoopDropMission {
 public:
  // Bounds the draw of a target among the people: after this many flat people drawn at random the target
  // is drawn among the people who are not flat.
  static constexpr int kMaxRandomDraws = 8;
  static constexpr int kTutorialTarget = 7;  // CurrPeople index of the tutorial's target
  static constexpr float kTapReach = 2.5f;   // distance to the target's line from which a tap may stop
  static constexpr int kLastTutoStep = 8;    // "TutoPoop" above it: the tutorial is done
  // How far from the target (horizontally) the seagull may hover for the drop. On day 1 the steering help
  // alone must land the poop on the target, so the hover is close; later a steered fall covers more.
  static constexpr float kHelpedReach = 1.2f;
  static constexpr float kSteeredReach = 4.0f;
  static constexpr float kComeBackSeconds = 1.2f;    // the return within reach, at the start of the hover
  static constexpr float kLandedHoverHeight = 6.0f;  // the least height a landed seagull is put back at

  Handle<SceneObject> Player;     // the seagull: SeagullCharacter and an AnimationController
  Handle<SceneObject> Vent;       // shown once the seagull cruises
  Handle<SceneObject> Jauge;      // start gauge; child 0 is the needle, read once
  Handle<SceneObject> Mot;        // message popup: child 0 a Text, child 1 an Image
  Handle<SceneObject> Poop;       // shown while the seagull gets ready to poop
  Handle<SceneObject> PushPoop;   // the push control (PoopPusher)
  Handle<SceneObject> FallPoop;   // the falling poop (JoystickPlayerExample)
  Handle<SceneObject> PushJauge;  // the push gauge
  Handle<SceneObject> Joystick;   // the on-screen joystick, shown when the poop falls
  Handle<SceneObject> PoopO;      // holder on the seagull; the poop waits under its child 1
  Handle<SceneObject> Target;     // the person drawn
  Handle<SceneObject> Arrow;      // templates: marker above the target, preview camera marker, ring below
  Handle<SceneObject> Pos;
  Handle<SceneObject> Cercle;
  std::vector<std::string> Emoji;         // seven rating pictures, best first
  bool isStart = false;                   // cruising flight reached
  bool readyToPoop = false;               // the push control is up (read by PoopPusher); never cleared in a mission
  bool readyToStand = false;              // cruising: taps may be accepted from now on
  bool isStanding = false;                // distance tracking is on
  bool isPooping = false;                 // written by PoopPusher while the player pushes; drives the vignette
  bool eating = false;                    // the hover-and-prepare sequence runs
  bool init = false;                      // the target preview is over
  Handle<PostProcessVolume> PPV;          // depth of field and vignette
  std::vector<Handle<SceneObject>> Tuto;  // four tutorial overlays
  Handle<SceneObject> StopTap;            // the tap prompt
  // A way out of an attempt that went nowhere: shown with the push control, gone at the release (a fall
  // always ends, in a hit or a retried miss). Its button reloads the day (GameController::ForceReaload).
  Handle<SceneObject> Restart;

  void StartGame();
  // The take-off is over (called once by SeagullCharacter).
  void Flying() override;
  // The seagull sank low before a tap (SeagullCharacter): starts WaitForPoop.
  void ForcePoopStop() override;
  SceneObject* AimedPerson() const override { return Target.Get(); }
  // The drop hit: the tutorial of this play, if any, is done.
  void Won() override;
  // The close-up trigger or the splash: the stick, the release message and the steering hint go.
  void SteeringEnded() override;
  // A tap now stops the seagull; the prompt shows exactly then.
  bool TapCounts() const;
  // The seagull stops and hovers, and the push control comes up 2.8 s later.
  Sequence WaitForPoop();
  void RetryFall();
  // For the scene (a control or an animation event): Stand starts WaitForPoop, Init sets init.
  void Stand();
  void Init();
  // The poop is released under the seagull (called by PoopPusher).
  void FallingPoop();
  void TutoStep() override;
  Sequence WaitTuto(float time);
  // Ramps the depth-of-field aperture to `value` over totalTime seconds (sign scales the ramp).
  virtual Sequence ChangeAperture(float value, float sign, float totalTime);

  Sequence SearchTarget();
  Sequence StartGamePoop();
  Sequence HelpPlayer();
  Sequence RetryFallEnum();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  SceneObject* DrawPerson();
  SceneObject* DrawNotFlat();
  Sequence PreviewTarget(Handle<SceneObject> target);
  void ShowRating();
  void CloseInOnSeagull();
  void RingTarget();
  void AimPoop();
  void PointAtTarget(bool on);
  float Reach() const;
  Sequence ComeWithinReach(float seconds);
  void HoverAgain();
  void PosePoop();
  void ReleaseAgain();
  void TrackDistance();
  void OfferTap();
  void UpdateVignette();
  void SetDepthOfField(float focusDistance, float focalLength, float aperture);
  SeagullCharacter* Seagull() const;
  JoystickPlayerExample* FallingPoopControl() const;

  std::vector<Handle<SceneObject>> CurrPeople;  // every person tagged "People", gathered at StartGame
  Handle<SceneObject> oldTarget;                // the rig's target saved during the preview
  bool tutoPoop = false;                        // a tap may stop the seagull
  bool reachedLine_ = false;                    // the cruising seagull has come within kTapReach of the line
  float distance = 0.0f;                        // along-track distance to the target's line
  int randomDraws_ = 0;                         // random draws of a target so far
};

}  // namespace sg
