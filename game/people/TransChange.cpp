#include "game/people/TransChange.h"

#include <cstdint>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

namespace sg {
namespace {

// The latest glide started on each object, by the object's handle; a glide writes only while it is the
// latest. Entries go when their glide ends.
std::unordered_map<uint64_t, uint64_t>& LatestGlides() {
  static std::unordered_map<uint64_t, uint64_t> latest;
  return latest;
}

uint64_t KeyOf(const SceneObject& object) {
  const HandleId id = object.Id();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

Vec3 TransChange::AngleLerp(Vec3 StartAngle, Vec3 FinishAngle, float t) {
  return sg::AngleLerp(StartAngle, FinishAngle, t);
}

Sequence TransChange::Rotating(Handle<SceneObject> GO, Vec3 targetRot, float totalTime) {
  SceneObject* object = GO.Get();
  if (!object) {
    Log::Warning("TransChange::Rotating: no object to turn");
    co_return;
  }
  static uint64_t glides = 0;
  const uint64_t key = KeyOf(*object), mine = ++glides;
  LatestGlides()[key] = mine;
  const auto latest = [&] { return LatestGlides()[key] == mine; };
  const FrameTime& time = object->GetEngine().time;
  const Vec3 start = object->transform.LocalEulerAngles();
  float elapsed = 0.0f;
  while (elapsed < totalTime) {
    elapsed += time.deltaTime;
    if (latest()) object->transform.SetLocalEulerAngles(AngleLerp(start, targetRot, elapsed / totalTime));
    co_await WaitFrame();
    // NOTE: the object may be destroyed by someone else while this glide waits.
    object = GO.Get();
    if (!object) break;
  }
  if (object && latest()) object->transform.SetLocalEulerAngles(targetRot);
  if (object) co_await WaitFrame();
  if (latest()) LatestGlides().erase(key);
}

}  // namespace sg
