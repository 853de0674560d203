// The boat mission ("BoatGame"): the seagull rides a boat (the object "Boat") that always moves forward;
// a finger (or the mouse) slid left or right steers it. Every other boat (tagged "Boats", each with a
// passenger) must be rammed: a rammed boat and its passenger are blown away, and ramming the last one
// wins at once. Touching a bomb (tagged "Bomb") blows up the seagull's boat and loses; so does sailing
// out of the play area (farther than leaveDistance from the guide line, in the water's plane), which
// shows Flash: open sea holds nothing to ram. It sits on the seagull; GameController enables it when the
// mission is staged and calls StartLevel on the press of start.
//
// The boat lies moored after the start press until the finger first goes down, so the hint can be read
// before anything sails past. While it runs, the boat's child "Pointer" (when there is one) turns toward
// the nearest boat not yet rammed, and hides when none is left; Restart (a "Restart" button of the HUD,
// whose click reloads the mission) shows until the end.
//
// Steering: a slide of d pixels from where the press began aims the boat at lastDir + d x rotCoef degrees
// of heading (lastDir: the heading when the press began, kept when it ends), and the boat eases toward
// that aim by the fraction step x 5 each physics step while it moves speedForward ahead. A press that
// began before StartLevel steers nothing. The counter (first child of RingCount) reads boats rammed "/"
// boats present. After a bomb canControl stays set, so the wreck keeps its forward travel and steering
// while it tumbles.
// NOTE: a press or a release in a frame without a physics step (one frame in six at 60 frames a second)
// still counts: the edges are read once a frame, at the frame's first physics step or, failing one, at
// the frame's end. Contacts count only on the boat mission's day (moments reach disabled components).
//
// Save store: "TutoBoat" (0 never shown; 1 the overlay shows for the first 2 s; 2 done, stored by the
// win; a stage left in the middle starts over, TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"

namespace sg {

class Joystick;

class BoatGame : public Component {
 public:
  static constexpr float kEase = 5.0f;        // fraction of the way to the aim per second of steps
  static constexpr float kEffectLife = 2.0f;  // seconds a ram's or a bomb's effect copy lives
  static constexpr int kLastTutoStage = 1;
  static constexpr const char* kPointerName = "Pointer";

  float speed = 0.0f;                     // not read by the mission
  float speedForward = 0.06f;             // forward travel of the boat per physics step
  Handle<Joystick> variableJoystick;      // shown by StartLevel; its axes are not read
  Handle<SceneObject> PA;                 // effect copied at the seagull at every ram
  Handle<SceneObject> Flash;              // shown when the boat leaves the play area
  Handle<SceneObject> Restart;            // shown while the mission runs
  float leaveDistance = 12.0f;            // metres from the guide line at which the boat has left the play area
  Handle<SceneObject> RingCount;          // child 0: the counter text
  Handle<SceneObject> BombPA;             // explosion copied at a bomb that is hit
  Handle<SceneObject> Arrow;              // marker template placed above every person
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used
  JsonValue Line;                         // the guide line's material, as scenes write materials

  void StartLevel();

  bool IsStart() const { return isStart; }
  bool IsSailing() const { return isSailing; }
  bool CanControl() const { return canControl; }
  int Points() const { return points; }
  int TotalPoint() const { return totalPoint; }

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void SeatOnBoat(SceneObject& boat);
  void MarkPeople();
  void DrawGuideLine(SceneObject& boat);
  void ReadPointerEdges();
  void Steer(SceneObject& boat);
  void Ram(SceneObject& target);
  void HitBomb(SceneObject& bomb);
  void ShowCount();
  void PointAtNearest(SceneObject& boat);
  bool OutOfPlayArea(const SceneObject& boat) const;
  void LeavePlayArea();
  void EndPlay();
  SceneObject* BoatObject() const;

  bool isStart = false;
  bool canControl = false;
  bool isSailing = false;  // cast off: the first press after the start
  int points = 0;
  int totalPoint = 0;
  std::vector<Handle<SceneObject>> Boats;
  float startTouchX = 0.0f;
  bool touchAfterStart = false;
  float lastDir = 0.0f;
  float rotCoef = 0.2f;
  std::vector<Vec3> guide_;  // the guide line's points, world; the play area lies around them
  uint64_t edgesFrame_ = 0;  // the frame whose pointer edges were read
};

}  // namespace sg
