// The escape mission ("EscapeGame"): the seagull walks its route by itself while townspeople run after it;
// tapping a pursuer knocks it out for 1.5 s, after which it runs again, faster. Reaching the route's last
// but one waypoint wins; a pursuer's body touching the seagull throws a cage over it and loses 2.8 s later.
//
// On the seagull (GameController's Player), enabled by staging; GameController calls StartLevel on the
// press of start. The day's variant (`kind`) is child `kind` of Game: its first child holds the route (a
// WaypointPath), its second the pursuers (person groups with PeopleScript). A pursuer's children hold its
// tap area (a collider tagged "Target", with the animation trigger "Hit"; its third child's first child is
// where the knock-out effect sits) and its person models (tagged "People", with the trigger "Throw").
//
// The one-time tutorial ("TutoEscape": 0 never shown, 1 the overlay is due 1 s after the start, 2 the
// overlay shows and the whole game runs at 0.3 until the first knock-out, 3 done; done is stored by the
// win, and a stage left in the middle starts over, TutorialStage.h).
// While it runs, the camera looks back at the seagull from high up the route: the staging marker on the
// seagull ("EscapeGamePos") becomes a GoalView facing the nest ("End"), so the view stays steady round the
// bends and the pursuers beside the seagull show in the narrow portrait screen. Once the play ends, the
// tutorial overlay goes with it.
// NOTE: the time scale is global and survives scene loads. The mission puts it back to 1 whenever it ends
// while its tutorial has slowed the game (and when it is destroyed so, by a scene left mid-play), so the
// fail screen and the next scene run at full speed.
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class AnimationController;
class WaypointPath;

class EscapeGame : public Component {
 public:
  static constexpr int kLastTutoStage = 2;
  static constexpr float kTutoTimeScale = 0.3f;
  static constexpr float kPraiseChance = 0.4f;

  Handle<WaypointPath> PathToFollow;            // found at start from Game and the day's variant
  Handle<AnimationController> seagullAnimator;  // the seagull's own, found at start
  Handle<SceneObject> Flash;                    // shown when the mission is lost
  Handle<SceneObject> Game;                     // the variants: child 0 the route, child 1 the pursuers
  Handle<SceneObject> Explosion;                // effect template put on a knocked-out pursuer
  int CurrentWayPointID = 0;                    // the start, then the waypoint walked to
  float speed = 1.0f;                           // units per second
  float speedAnim = 1.0f;                       // animation speed and "Forward" while walking
  float reachDistance = 1.0f;
  float rotationSpeed = 5.0f;             // slerp factor per second
  Handle<SceneObject> Cage;               // template carrying CageScript; child 2 shows the loss
  bool isStart = false;                   // the mission runs
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();
  void TutoStep();
  Sequence WaitTuto(float time);
  Sequence WinGame();
  // P: the person model whose body touched the seagull.
  Sequence Fail(Handle<SceneObject> P);

  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDestroy() override;

 private:
  SceneObject* Variant() const;
  void Walk();
  // A press this frame on a pursuer's tap area knocks it out.
  void Tap();
  void KnockOut(SceneObject& target);
  // Every pursuer stops (isStart of the PeopleScript above each "People" body cleared).
  void StopPursuers();
  // The mission is over: a slowed game runs at full speed again, and the tutorial overlay goes.
  void EndPlay();
  void EndSlowMotion();

  bool won_ = false;     // the route's end was reached: nothing walks or taps any more
  bool slowed_ = false;  // the tutorial has the game at kTutoTimeScale
};

}  // namespace sg
