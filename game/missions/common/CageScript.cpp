/*
 * Two sequences start together and last equally long, so the cage reaches full size just as it
 * arrives. The target position is local to the seagull, so the parent must be set before the move
 * starts; without a seagull only the growth runs.
 */
#include "game/missions/common/CageScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/common/Glide.h"

namespace sg {
namespace {

constexpr Vec3 kOnTheBack{0.0f, 1.0f, 0.2f};  // the cage's place above the seagull, in the seagull's axes

}  // namespace

void CageScript::OnStart() {
  Handle<SceneObject> self(&Object());
  // Set before the lookup, so the cage grows from nothing on both paths below.
  GetTransform().localScale = Vec3(0.0f);
  Player = GetEngine().Find("SeagullModel");
  SceneObject* seagull = Player.Get();
  if (!seagull) {
    Log::Warning(Object().name + ": no \"SeagullModel\" to drop the cage on; it grows where it was thrown");
    StartSequence(Scale(self, Vec3(1.0f), kFlightTime));
    return;
  }
  Object().SetParent(seagull, true);
  StartSequence(Scale(self, Vec3(1.0f), kFlightTime));
  StartSequence(MoveToPos(self, kOnTheBack, kFlightTime));
}

Sequence CageScript::MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime) {
  // The body is released only after the glide has ended. The cage is looked up again afterwards,
  // since it may have gone during the flight; in that case nothing is logged.
  co_await MoveToPlace(GO, FinalPos, totalTime);
  SceneObject* cage = GO.Get();
  SceneObject* bars = cage ? cage->Child(0) : nullptr;
  RigidBody* body = bars ? bars->GetComponent<RigidBody>() : nullptr;
  if (body) body->isKinematic = false;
  else if (cage) Log::Warning(cage->name + ": the cage's first child has no body to drop");
}

Sequence CageScript::MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime) {
  return GlideLocalPosition(GO, targetPos, totalTime);
}

Sequence CageScript::Scale(Handle<SceneObject> GO, Vec3 targetScale, float totalTime) {
  return GlideLocalScale(GO, targetScale, totalTime);
}

SG_REGISTER_COMPONENT(CageScript, t) {}

}  // namespace sg
