// The falling poop of the poop mission: once released under the hovering seagull it falls under gravity
// while the player steers it sideways with the on-screen joystick, its own camera rig (child 1, a
// SmoothFollow) gliding down with it. Crossing the trigger "PoopDetect" ends the steering and shows the
// close-up EndCamera framing the target's face; reaching the trigger "PoopDetect2" is the splash, which soils every
// person in the splash sphere and decides the day: a win (after 1 s) when the target was in the splash or
// any person was touched directly on the way down, else a loss at once, with the bystanders cheering. A
// poop that lands on scenery before that (a stall's roof) splashes where it landed.
//
// Object layout: this object has a RigidBody (gravity switched by PoopGame and PoopPusher); child 0 is the
// poop model with its collider (spun while falling); child 1 is the rig, whose child 1 is the speed-lines
// ParticleSystem. LandingMark, when set, is a flat mark (a ring of radius 1 lying in its own xz plane)
// that sits on the ground under the poop while it is steered, scaled to the splash radius: whoever stands
// inside it when it lands is splashed. People's bodies are on layer 11 (kPeopleLayer). The mission it reports to is the
// PoopDropMission on the main camera (the poop mission).
// The stick steers in the fall camera's picture: pushed up, the poop moves up the screen, pushed right, to
// its right (StickRight, StickUp), whichever way the rig looks.
// Units: `speed` is the distance moved per physics step at full deflection, not scaled by time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Joystick;
class SmoothFollow;

class JoystickPlayerExample : public Component {
 public:
  float speed = 0.0f;
  Handle<Joystick> variableJoystick;
  Handle<SceneObject> EndCamera;          // close-up camera shown by the target once steering ends
  Handle<SceneObject> PoopExplode;        // splash effect template
  Handle<SceneObject> PoopExplodeSprite;  // second splash template; its own height is the splash height
  float radius = 2.0f;                    // splash radius; PoopGame sets 1.5 at mission start
  std::string Poopface;                   // texture names given to a soiled person
  std::string Poopbody;
  std::vector<std::string> LoseAnim;  // lose pose flags; one drawn at random per soiled person
  int peopleTouched = 0;              // hits counted in this fall; the retry resets it
  Handle<SceneObject> Target;         // the person aimed at, written by PoopGame
  bool autoMove = false;              // steering help: pull toward Target at 2 units per second
  Handle<SceneObject> LandingMark;    // the mark under the poop (optional)

  // Lets the poop fall from under the seagull: gravity on, detached from its holder, turned to zero so
  // its own axes are the world's, the model's collider solid and the rig at its falling pose. The pusher's
  // release and the mission's retry both call it, then ActiveIt.
  void Drop();
  // Starts steering (the poop is released): the tutorial advances and the rig glides down to its close
  // view over the next 6.5 s.
  void ActiveIt();
  Sequence MoveToPos(Vec3 FinalPos, float totalTime);
  // After 0.5 s the rig's goal jumps to 0.7 above the poop, then glides to targetPos over totalTime.
  virtual Sequence MoveToPlace(Vec3 targetPos, float totalTime);
  // The level world directions (unit) a full push of the stick right and up moves the poop in: the fall
  // camera's right and the way up its picture. A rig that shows no direction (looking straight down at the
  // poop from right above it) leaves the world's +z and -x.
  Vec3 StickRight() const;
  Vec3 StickUp() const;
  // Reports the win after 1 s.
  Sequence WaitForFinish();

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  SceneObject* RigObject() const;
  SmoothFollow* Rig() const;
  void SetRigOffset(Vec3 offset);
  SceneObject* SpeedLines() const;
  void Steer();
  void PlaceLandingMark();
  void ShowLandingMark(bool show);
  void EnterCloseUp();
  void Splash();
  SceneObject* AimedPerson() const;  // the mission's target, which the splash and the close-up go by
  void CheerAndLose();
  void TouchPerson(SceneObject& person, const char* line);
  void RememberSpeedLines();
  void ResetSpeedLines();

  struct SpeedLinesLook {
    float startSpeed, emissionRate, minParticleSize;
  };

  bool canControl = false;
  bool splashed_ = false;                      // this fall has splashed (a trigger and a landing may both report it)
  Handle<SceneObject> Cam;                     // the poop's camera rig (child 1)
  std::optional<SpeedLinesLook> linesAtRest_;  // the speed lines as a fall starts
};

}  // namespace sg
