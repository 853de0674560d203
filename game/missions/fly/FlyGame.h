// The fly mission ("FlyGame"): the seagull flies on by itself along a course of rings; the joystick (or
// the arrow keys, or a gamepad's stick: SteerInput.h) slides it sideways and up or down and turns it.
// Every ring flown through scores; the course ends at the ring named "EndRing", which wins only when every
// ring of the course, itself included, has been flown through, and loses otherwise. A ring left behind
// loses at once, with Flash's text saying so ("RING MISSED!"): the seagull has gone more than kMissDepth
// past the ring's plane (its own z axis) without flying through it, so the flight cannot be won any more,
// and the player learns it then rather than at the end ring. A seagull farther than kStrayDistance from
// every ring left has flown off the course and loses too ("OFF COURSE!"). Touching a volume tagged
// "FailRing" loses at once. It sits on the seagull; GameController enables it when the mission is staged
// and calls StartLevel on the press of start.
//
// Per physics step the seagull moves (h x speed, v x speed, speedForward) in its own frame and turns
// h x step x 20 degrees about the world vertical. A ring ("Ring", a trigger) counts once: it is destroyed
// at the end of the frame it is flown through. The counter (the first child of RingCount) reads rings
// passed "/" rings in the course. After the end the seagull hovers where it is.
// NOTE: contacts count only on the fly mission's day (the seagull carries every mission's component, and
// moments reach disabled ones).
//
// Save store: "TutoFlight" (0 never shown; 1 the overlay shows for the first 2 s; 2 done, stored by the
// win; a stage left in the middle starts over, TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class Joystick;

class FlyGame : public Component {
 public:
  static constexpr float kTurnRate = 20.0f;   // degrees per second at full deflection
  static constexpr float kEffectLife = 1.5f;  // seconds a ring's effect copy lives
  static constexpr int kLastTutoStage = 1;
  static constexpr float kMissDepth = 1.0f;       // metres past a ring's plane at which it is missed
  static constexpr float kStrayDistance = 40.0f;  // metres from the nearest ring left: off the course
  static constexpr const char* kMissedText = "RING MISSED!";
  static constexpr const char* kOffCourseText = "OFF COURSE!";

  float speed = 0.0f;         // sideways and vertical travel per physics step (0.04 at start)
  float speedForward = 0.0f;  // forward travel per physics step (0.095 at start)
  Handle<Joystick> variableJoystick;
  Handle<SceneObject> PA;                 // effect copied at the seagull at every ring
  Handle<SceneObject> Flash;              // shown on a loss; child 0 the text saying why
  Handle<SceneObject> RingCount;          // child 0: the counter text
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();

  bool IsStart() const { return isStart; }
  bool CanControl() const { return canControl; }
  int Points() const { return points; }
  int TotalPoint() const { return totalPoint; }

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void PassRing(SceneObject& ring);
  void End(bool win, SceneObject* endRing);
  // The loss of a ring left behind, or of a flight away from every ring; false while neither holds.
  bool CheckCourse();
  void Lose(const char* why);
  void ShowCount();
  void StopControl();

  bool isStart = false;
  bool canControl = false;
  int points = 0;
  int totalPoint = 0;
  std::vector<Handle<SceneObject>> Rings;
  std::vector<bool> ahead_;  // per ring of Rings: the seagull was before its plane at some step
};

}  // namespace sg
