// The move-objects mission ("MoveObjectsGame"): the seagull walks by itself along the day's path toward a
// piece of food ("FoodToCatch"), and stops in front of any obstacle (tagged "ObjectToMove") that its
// detector "CollSeagullObjects" touches; the player clears the way by dragging the obstacles, each along
// one axis (ObjectMover). Reaching the food wins; there is no loss, and the restart button stays while the
// walk runs. It sits on the seagull; GameController enables it when the mission is staged and calls
// StartLevel on the press of start.
//
// The path is the WaypointPath on the first child of child `kind` of StealGame (the mission's container);
// after its last waypoint the seagull heads for the first again.
// NOTE: the walk heads for the next waypoint as soon as it is within `reachDistance`, so a large reach cuts
// every turn inside the drawn line, where an obstacle that shows clear of the line still meets the
// detector; the location rig sets it to a few centimetres, so the seagull walks the line as drawn.
// NOTE: the seagull is blocked while any obstacle touches its detector (a count of the obstacles inside),
// not only until the first one leaves: with two obstacles in front, moving one must not walk it into the
// other.
//
// Save store: "TutoMoveObjects", the tutorial stage (0 never shown, 1 the hand pending, 2 the hand showing
// from 0.5 s to 2 s after the start press, 3 done; done is stored by the win, and a stage left in the middle
// starts over, TutorialStage.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class AnimationController;
class Camera;
class WaypointPath;

class MoveObjectsGame : public Component {
 public:
  static constexpr int kLastTutoStage = 2;

  bool isStart = false;  // the walk runs; every obstacle copies it every frame
  Handle<Camera> Cam;    // the main camera, set at creation
  // The container: child `kind` holds the path on its first child. Unset, the object named
  // "MoveObjectsGame" (the location's container; the rig prefab on the seagull cannot reference it).
  Handle<SceneObject> StealGame;
  bool isHeld = false;                // an obstacle is held
  int CurrentWayPointID = 0;          // the waypoint walked to
  float speed = 1.0f;                 // metres a second
  float speedAnim = 1.0f;             // animation speed and "Forward" while walking
  float reachDistance = 1.0f;         // a waypoint this near counts as reached
  float rotationSpeed = 5.0f;         // turning rate factor, per second
  Handle<WaypointPath> PathToFollow;  // the day's path, found at start
  Handle<AnimationController> seagullAnimator;
  bool canMove = false;                   // no obstacle touches the seagull's detector
  std::vector<Handle<SceneObject>> Tuto;  // the first overlay is the hand
  Handle<SceneObject> Restart;            // shown while the walk runs

  void StartLevel();
  void TutoStep();
  Sequence WaitTuto(float seconds);
  Sequence Win();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool Playing() const;
  void PlaceCamera();
  void FindPath();
  void Walk();

  int blocking_ = 0;  // obstacles inside the detector
};

}  // namespace sg
