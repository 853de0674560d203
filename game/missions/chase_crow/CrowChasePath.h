// The crow of the crow chase: it flies its route (PathToFollow, a waypoint path) while isStart is set,
// and tells the seagull's ChaseCrow of every shell that hits it and of reaching the route's end.
//
// Every frame: speed loses 0.005 while above 4.5 (NOTE: per frame, so the decay follows the frame rate);
// the crow moves toward waypoint CurrentWayPointID by at most frame time x speed, turns toward it by the
// fraction frame time x rotationSpeed, and takes the next waypoint when it was within reachDistance before
// the move. Past the last waypoint it calls Lose. A shell (tag "PoopProj") entering its trigger is one hit:
// CheckCrowLife, one time in five a hit effect (PA, or one time in twenty of those PA2), and the shell
// goes.
// NOTE: a route with no waypoints ends at once (Lose on the first frame), logged.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class ChaseCrow;

class CrowChasePath : public Component {
 public:
  static constexpr float kSlowestSpeed = 4.5f;
  static constexpr float kSpeedDecay = 0.005f;  // per frame
  static constexpr float kEffectLife = 1.5f;    // seconds a hit effect's copy lives

  bool isStart = false;
  std::vector<Handle<SceneObject>> PathToFollow;
  int CurrentWayPointID = 0;
  float speed = 8.0f;      // units per second
  float speedAnim = 0.0f;  // not used
  float reachDistance = 1.0f;
  float rotationSpeed = 5.0f;
  Handle<SceneObject> PA;
  Handle<SceneObject> PA2;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  ChaseCrow* Chaser() const;
  void Hit(SceneObject& shell);
};

}  // namespace sg
