// The steal mission ("StealGame"): the seagull sneaks along a looping path toward a piece of food, moving
// only while a finger is held on the screen. The people around keep looking in random directions
// (PeopleScript::LookAround); each carries a view volume tagged "RedView". Entering one, or being swept by
// one, while the sneak is on gets the seagull caught: the person throws a cage over it and the mission is
// lost 2.8 s later. Reaching the food ("FoodToCatch") wins at once.
//
// On the seagull (GameController's Player), enabled by staging; GameController calls StartLevel on the
// press of start. The day's variant (`kind`) picks the path: the WaypointPath on child 0 of child `kind`
// of StealGame. A first play opens with a 4 s preview of the food ("Pos"), then the one-time tutorial
// overlay; a retry after a failure ("FailRetry" = 1) skips both. While the sneak is on, the camera follows
// the seagull facing the food (GoalView), and RESTART (field Restart) is shown: a player who never holds
// is seen by nobody, so the attempt would otherwise never end.
//
// Save store: "FailRetry" (read), "TutoSteal" (0 never shown, 1 the overlay shows for 2 s, 2 done; done is
// stored by the win, and a stage left in the middle starts over, TutorialStage.h).
// Scene vocabulary: "FoodToCatch" (its trigger ends the mission; child 2 shows on a win; children 3 ..
// count-3 are alternative foods), "Pos" (the preview's camera target), view volumes tagged "RedView" as
// grandchildren of the person group carrying PeopleScript; the seagull's float "Forward" and flag
// "IsEating", the person model's trigger "Throw".
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class AnimationController;
class Collider;
class WaypointPath;

class MoveOnPathScript : public Component {
 public:
  static constexpr int kLastTutoStage = 1;
  static constexpr float kCatchToFail = 2.8f;  // seconds from the catch to the reported loss

  Handle<WaypointPath> PathToFollow;            // found at start from StealGame and the day's variant
  Handle<AnimationController> seagullAnimator;  // the seagull's own, found at start
  Handle<SceneObject> Flash;                    // shown when the seagull is caught
  Handle<SceneObject> StealGame;                // the variants: child kind / child 0 holds the path
  int CurrentWayPointID = 0;                    // the start, then the waypoint walked to
  float speed = 1.0f;                           // units per second
  float speedAnim = 1.0f;                       // animation speed and "Forward" while moving
  float reachDistance = 1.0f;
  float rotationSpeed = 5.0f;             // slerp factor per second
  bool isStart = false;                   // the finger moves the seagull
  Handle<SceneObject> Cage;               // template; its child 2 shows when the loss is reported
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used
  Handle<SceneObject> Restart;            // the HUD's RESTART, shown while the sneak is on

  void StartLevel();
  Sequence SearchTarget();
  // G, the person group whose view volume `other` caught the seagull, throws the cage.
  Sequence Fail(Handle<SceneObject> other);
  Sequence Win();

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // Shows one of the food's alternatives (children 3 .. count-3) in place of child 3.
  void SetUpFood();
  // The camera's follow after the preview: behind the seagull, the food ahead.
  void FollowSeagull();
  // The sneak is over: its RESTART and the tutorial overlay go.
  void EndPlay();
  bool IsDayMission() const;
};

}  // namespace sg
