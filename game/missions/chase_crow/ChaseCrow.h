// The crow chase ("ChaseCrowGame"): the crow flies off along its route (CrowChasePath) and the seagull
// chases it, always flying forward, with two launchers strapped on that fire poop shells without pause.
// The joystick (or the arrow keys, or a gamepad's stick: SteerInput.h) slides and turns the seagull to
// keep the shells on the crow. 120 hits win; the crow reaching the end of its route loses. It sits on the
// seagull ("SeagullModel"); GameController enables it when the mission is staged and calls StartLevel on
// the press of start.
//
// Per physics step the seagull moves (H x speed, V x speed, speedForward) in its own frame and turns
// H x step x 20 degrees about the world vertical, but never further than kMaxHeading either way from the
// heading it started the chase with: the route runs on ahead, and a seagull that could turn on for ever
// would end up chasing nothing, the crow out of sight behind it. Two shells leave every 0.04 s (ShootE), each a copy of
// the second child of a launcher, pushed off by 120 x its launch axis dir as the launch missions push
// (LaunchRule.h: the copy's rotation counts twice). Every hit costs the crow one life (CheckCrowLife);
// praise at lives 110, 100, ..., 0; at 0 the crow tumbles down (Win) and FinishGame(true) follows 0.5 s
// later. The loss (Lose) stops the launchers too, and once the chase is over a hit counts for nothing.
// While the chase runs, Pointer (a TargetPointer on the HUD) is aimed at the crow: an arrow at the edge
// of the screen shows which way it went whenever the camera does not show it.
//
// The shells. A chase keeps every shell that misses, two every 0.04 s, so a long chase holds thousands;
// they are made to cost next to nothing once they rest. The scene's shell template carries a small solid
// sphere, a body with some drag (a shell slows, falls and settles on the ground or the sea), ShellRest
// (a settled shell's body is switched off: it stays as a static collider) and the layer kShellLayer,
// which this mission makes ignore itself: shells never touch each other, so neither a stream in flight
// nor a heap on the sand makes contact work. The crow's hit volume is a trigger, so a shell needs no
// trigger of its own (triggers never sleep).
//
// Save store: "TutoChaseCrow" (0 never shown; 1 the overlay shows for the first 2 s; 2 done, stored by
// the win; a stage left in the middle starts over, TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Joystick;

class ChaseCrow : public Component {
 public:
  static constexpr int kShellLayer = 12;       // the shells' layer: it ignores itself
  static constexpr float kShotPeriod = 0.04f;  // seconds between volleys
  static constexpr float kShotImpulse = 120.0f;
  static constexpr float kTurnRate = 20.0f;    // degrees per second at full deflection
  static constexpr float kMaxHeading = 35.0f;  // degrees either way from the start marker's heading
  static constexpr int kLastTutoStage = 1;

  Handle<SceneObject> Flash;  // shown when the mission is lost
  float speed = 0.0f;         // sideways and vertical travel per physics step (0.03 at start)
  float speedForward = 0.0f;  // forward travel per physics step (0.085 at start)
  Handle<Joystick> variableJoystick;
  std::vector<Handle<SceneObject>> Tuto;     // only the first overlay is used
  std::vector<Handle<SceneObject>> Bazooka;  // launchers; the second child of each is its shell template
  Handle<SceneObject> CrowLifeUI;            // child 0: the Image whose fill is the life left
  Handle<SceneObject> Pointer;               // a TargetPointer: the edge arrow toward the crow
  int totalCrowLife = 120;                   // the crow's starting life (not scene-set)

  void StartLevel();
  // A shell hit the crow (CrowChasePath).
  void CheckCrowLife();
  // The crow reached the end of its route (CrowChasePath).
  void Lose();
  Sequence ShootE();
  Sequence Win();

  bool IsStart() const { return isStart; }
  bool CanControl() const { return canControl; }
  int CrowLife() const { return crowLife; }

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Fire(const SceneObject& launcher);
  void DropCrow();
  // The turn of this step for a stick at `h`, cut so that the heading stays within kMaxHeading.
  float BoundedTurn(float h) const;
  void PointAtCrow(bool on);
  void ShowStick(bool on);

  bool isStart = false;
  bool canControl = false;  // steering and fire; cleared by the win and the loss
  Handle<SceneObject> Crow;
  int crowLife = 0;
  Vec3 dir{0.0f, -1.0f, 0.0f};
  float startHeading_ = 0.0f;  // degrees, the seagull's heading at the start marker
};

}  // namespace sg
