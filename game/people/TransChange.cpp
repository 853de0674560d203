#include "game/people/TransChange.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace sg {

Vec3 TransChange::AngleLerp(Vec3 StartAngle, Vec3 FinishAngle, float t) {
  return sg::AngleLerp(StartAngle, FinishAngle, t);
}

Sequence TransChange::Rotating(Handle<SceneObject> GO, Vec3 targetRot, float totalTime) {
  SceneObject* object = GO.Get();
  if (!object) {
    Log::Warning("TransChange::Rotating: no object to turn");
    co_return;
  }
  const FrameTime& time = object->GetEngine().time;
  const Vec3 start = object->transform.LocalEulerAngles();
  float elapsed = 0.0f;
  while (elapsed < totalTime) {
    elapsed += time.deltaTime;
    object->transform.SetLocalEulerAngles(AngleLerp(start, targetRot, elapsed / totalTime));
    co_await WaitFrame();
    // NOTE: the object may be destroyed by someone else while this glide waits.
    object = GO.Get();
    if (!object) co_return;
  }
  object->transform.SetLocalEulerAngles(targetRot);
  co_await WaitFrame();
}

}  // namespace sg
