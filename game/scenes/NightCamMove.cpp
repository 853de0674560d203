/*
 * Moves the camera target along its path in fixed steps. OnStart resolves the path and places the
 * object on its starting waypoint; OnPhysicsStep then waits for isStart, which is set from
 * outside, and advances CurrentWayPointID until it runs past the last point. EndOfPath stops the
 * flight and hands over to the scene.
 */
#include "game/scenes/NightCamMove.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "game/game_flow/SceneLookup.h"
#include "game/scenes/NightScene.h"

namespace sg {

void NightCamMove::OnStart() {
  SceneObject* path = Path.Get();
  PathToFollow = path ? path->GetComponent<NightPath>() : nullptr;
  NightPath* points = PathToFollow.Get();
  if (!points || points->Count() == 0) {
    Log::Warning("NightCamMove on \"" + Object().name + "\": no path with waypoints; the camera stays put");
    return;
  }
  // An index outside the path leaves the object where it stands; the first flying step then resets
  // the index to 0.
  if (CurrentWayPointID >= 0 && CurrentWayPointID < points->Count())
    GetTransform().SetPosition(points->Point(CurrentWayPointID));
  last_position = GetTransform().Position();
}

void NightCamMove::OnPhysicsStep() {
  NightPath* points = PathToFollow.Get();
  if (!isStart || !points || points->Count() == 0) return;
  if (CurrentWayPointID < 0 || CurrentWayPointID >= points->Count()) CurrentWayPointID = 0;
  const Vec3 goal = points->Point(CurrentWayPointID);
  Transform& t = GetTransform();
  // Taken before the move, so arrival shows one step late: with reachDistance 1, a step from 1.05
  // to 0.95 does not advance the index, the next one does.
  const float d = glm::distance(t.Position(), goal);
  t.SetPosition(MoveTowards(t.Position(), goal, speed * GetEngine().time.fixedDeltaTime));
  if (d <= reachDistance) ++CurrentWayPointID;
  if (CurrentWayPointID >= points->Count()) EndOfPath();
}

void NightCamMove::EndOfPath() {
  isStart = false;
  // Puts the index back in range, so setting isStart again would fly the path from its first
  // waypoint.
  CurrentWayPointID = 0;
  if (NightScene* scene = OnMainCamera<NightScene>(GetEngine())) scene->Finish();
}

SG_REGISTER_COMPONENT(NightCamMove, t) {
  t.Field("isStart", &NightCamMove::isStart);
  t.Field("Path", &NightCamMove::Path);
  t.Field("CurrentWayPointID", &NightCamMove::CurrentWayPointID);
  t.Field("speed", &NightCamMove::speed);
  t.Field("reachDistance", &NightCamMove::reachDistance);
  t.Field("rotationSpeed", &NightCamMove::rotationSpeed);
}

}  // namespace sg
