// The seagull's flight model: take-off, gliding, turning and landing, with the matching animation
// parameters. In the poop mission PoopGame switches it on and calls Soar: the seagull takes off over
// takeoffTime seconds, then glides with no throttle, climbing while faster than meanForwardSpeed and
// sinking once slower. It tells the mission (the PoopDropMission on the main camera) when the take-off ends
// (Flying), forces the poop stop when it sinks below height 5 (ForcePoopStop, once), and loses the day if
// it lands while cruising.
//
// Animation parameters: floats "Turn", "UpDown", "Forward"; flags "IsGrounded", "IsFlying", "IsEating",
// "StandAndEat"; triggers "Soar", "Attack", "Hit".
// Units: speeds in units per second, times in seconds; the seagull moves by the velocity of its RigidBody.
// NOTE: the ground ray ignores triggers: the mission's trigger volumes over the square are not ground.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class AnimationController;
class RigidBody;

class SeagullCharacter : public Component {
 public:
  static constexpr float kForcePoopHeight = 5.0f;

  Handle<AnimationController> seagullAnimator;  // its own, found at start
  float seagullSpeed = 1.0f;                    // animation playback speed set at start
  bool isFlying = false;                        // airborne, from Soar to Landing
  float upDown = 0.0f;                          // climb rate; also "UpDown"
  float forwardAcceleration = 0.0f;             // throttle, -1..1; also "Forward"
  float yawVelocity = 0.0f;                     // turn input; also "Turn"
  float groundCheckDistance = 5.0f;             // length of the downward ground ray
  bool isGrounded = true;
  float forwardSpeed = 0.0f;
  float maxForwardSpeed = 3.0f;
  float meanForwardSpeed = 1.5f;   // the speed at which the seagull neither climbs nor sinks
  float speedDumpingTime = 0.1f;   // damping rate of forwardSpeed, per second
  float groundCheckOffset = 0.1f;  // the ground ray starts this far above the seagull's position
  bool isLived = true;             // Soar works only while set; EatStart sets it, EatEnd clears it
  float takeoffTime = 0.0f;        // scene-set; PoopGame adds 0.5 before Soar
  bool stand = false;              // hang still in the air (PoopGame's hover)
  Handle<SceneObject> Food;        // hidden by DestroyFood

  // Takes off; only while grounded and isLived.
  void Soar();
  // Hangs still in the air where it is, as the poop mission's hover (stand), also after a landing: airborne
  // again, without gravity, with the flying animation.
  void Hover();
  void Landing();
  void Move();
  void GroundedCheck();
  // Animation event handlers and the keyboard companion's actions.
  void SpeedSet(float animSpeed);
  void Attack();
  void Hit();
  void EatStart();
  void EatEnd();
  void DestroyFood();

  void OnStart() override;
  void OnFrame() override;

 private:
  AnimationController* Animator() const;
  void ForcePoopWhenLow();
  void TakeOff();

  Handle<RigidBody> seagullRigid;
  float soaringTime = 0.0f;  // since the take-off
  bool isFlight = false;     // the take-off is over
  bool forcePoop = false;    // the forced poop stop has been started
};

}  // namespace sg
