/*
 * Throws the cage with two glides side by side, one for its scale and one for its local position.
 * Both last kFlightTime, so the cage reaches full size as it arrives on the bird. OnStart sets
 * scale, facing and parent before starting them.
 */
#include "game/missions/common/CageScript.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "game/common/Glide.h"

namespace sg {
namespace {

constexpr Vec3 kOnTheBack{0.0f, 1.0f, 0.2f};  // the cage's place above the seagull, in the seagull's axes

}  // namespace

void CageScript::OnStart() {
  Handle<SceneObject> self(&Object());
  GetTransform().localScale = Vec3(0.0f);
  FaceCamera();
  Player = GetEngine().Find("SeagullModel");
  SceneObject* seagull = Player.Get();
  if (!seagull) {
    Log::Warning(Object().name + ": no \"SeagullModel\" to drop the cage on; it grows where it was thrown");
    StartSequence(Scale(self, Vec3(1.0f), kFlightTime));
    return;
  }
  // The parent must come first: MoveToPos glides in local space, so kOnTheBack is a place on the
  // bird only from here on.
  Object().SetParent(seagull, true);
  StartSequence(Scale(self, Vec3(1.0f), kFlightTime));
  StartSequence(MoveToPos(self, kOnTheBack, kFlightTime));
}

Sequence CageScript::MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime) {
  co_await MoveToPlace(GO, FinalPos, totalTime);
  // Keeping x and z makes the drop vertical in the parent's axes, here from 1.0 to 0.405.
  co_await MoveToPlace(GO, Vec3(FinalPos.x, kRestHeight, FinalPos.z), kDropTime);
}

void CageScript::FaceCamera() {
  const Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  Vec3 away = GetTransform().Position() - camera->Object().transform.Position();
  away.y = 0.0f;
  // A camera straight above leaves no level direction to normalize, so the cage keeps its turn.
  if (glm::length(away) > 1e-3f) GetTransform().SetRotation(LookRotation(glm::normalize(away)));
}

Sequence CageScript::MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime) {
  return GlideLocalPosition(GO, targetPos, totalTime);
}

Sequence CageScript::Scale(Handle<SceneObject> GO, Vec3 targetScale, float totalTime) {
  return GlideLocalScale(GO, targetScale, totalTime);
}

SG_REGISTER_COMPONENT(CageScript, t) {}

}  // namespace sg
