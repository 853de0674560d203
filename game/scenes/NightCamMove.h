// The night interlude's camera target: once started (`isStart`, set by NightScene), it flies through the
// waypoints of its path at `speed`, one physics step at a time, and at the end of the path starts the
// interlude's ending (NightScene::Finish on the main camera).
//
// A waypoint counts as reached when the distance to it, measured before the step's move, is within
// `reachDistance`; the move never overshoots. A path whose waypoints are never reached keeps flying: the
// ending then only comes through the skip button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/scenes/NightPath.h"

namespace sg {

class NightCamMove : public Component {
 public:
  void OnStart() override;
  void OnPhysicsStep() override;

  bool isStart = false;
  Handle<SceneObject> Path;        // carries the NightPath
  Handle<NightPath> PathToFollow;  // found on Path at start
  Vec3 last_position{0.0f};        // own position at start
  Vec3 current_position{0.0f};     // kept for the scenes
  int CurrentWayPointID = 0;       // the starting waypoint, then the one being approached
  float speed = 0.0f;              // units per second
  float reachDistance = 1.0f;
  float rotationSpeed = 5.0f;  // kept for the scenes; the flight does not turn its object

 private:
  void EndOfPath();
};

}  // namespace sg
