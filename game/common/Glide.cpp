/*
 * Supplies what the shared glide rule needs for scene objects: which transform field to move and
 * where the frame time comes from. Both glides pass a rate of 1, so the steps cover the whole
 * displacement.
 */
#include "game/common/Glide.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {
namespace {

// Gives the field's address afresh on each call, so Run keeps no such pointer across a frame wait.
struct LocalPositionOf {
  Vec3* operator()(SceneObject& o) const { return &o.transform.localPosition; }
};
struct LocalScaleOf {
  Vec3* operator()(SceneObject& o) const { return &o.transform.localScale; }
};

}  // namespace

float glide_detail::FrameTime(const Component& component) { return component.Time().deltaTime; }
float glide_detail::FrameTime(const SceneObject& object) { return object.GetEngine().time.deltaTime; }

Sequence GlideLocalPosition(Handle<SceneObject> object, Vec3 target, float totalTime) {
  return glide_detail::Run(object, LocalPositionOf{}, target, totalTime, 1.0f);
}

Sequence GlideLocalScale(Handle<SceneObject> object, Vec3 target, float totalTime) {
  return glide_detail::Run(object, LocalScaleOf{}, target, totalTime, 1.0f);
}

}  // namespace sg
