// The volumes one frame culls by, made once a frame from the view and the sun's shadow map: the camera's
// frustum, the shadow map's volume, and the view as far as shadows reach. Culling goes in two rounds:
// what the camera sees first (which tells how low anything seen reaches: SeeDownTo), then the casters.
#pragma once

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Frustum.h"
#include "engine/render/FrameView.h"

namespace sg {

// What the sun's shadow map covers this frame (MeshPass::FitShadows).
struct ShadowView {
  bool on = false;
  Mat4 lightViewProjection{1.0f};
  float texelWorldSize = 0.1f;  // metres a texel
  float distance = 60.0f;       // shadows end this far along the view (metres)
};

class CullVolumes {
 public:
  static constexpr float kMinCasterPixels = 2.0f;

  CullVolumes(const FrameView& view, const ShadowView& shadow);

  bool Seen(const Bounds& box) const { return camera_.Intersects(box); }
  // The lowest point of what the camera sees (each seen mesh's box): no shadow that shows falls lower.
  void SeeDownTo(float lowest) { lowest_ = lowest; }
  // Whether an opaque caster in `box` shadows anything in view: it is in the shadow map, and swept along
  // the light down to the lowest point seen it meets the view nearer than shadows reach; and it is not so
  // small (under a texel and kMinCasterPixels on screen) that what it adds to the shadows around it
  // cannot show. Nothing casts while nothing is seen.
  bool CastsIntoView(const Bounds& box) const;
  // Whether any of `box` may lie in the view nearer than shadows reach, where a lit face looks the shadow
  // map up (true for everything while SetShadeAll is on; false for everything without shadows). What is
  // wholly beyond can draw without the lookup: the shadows have faded out by then.
  bool Shaded(const Bounds& box) const { return shadows_ && (shadeAll_ || shaded_.Intersects(box)); }
  void SetShadeAll(bool all) { shadeAll_ = all; }
  // Whether `box` is in the shadow map's volume (whatever the view).
  bool InShadowMap(const Bounds& box) const { return shadows_ && light_.Intersects(box); }
  float TexelWorldSize() const { return texelWorldSize_; }
  bool Shadows() const { return shadows_; }
  Vec3 CameraPosition() const { return cameraPosition_; }
  // Screen pixels a metre covers at the point of `box` nearest the camera.
  float PixelsPerMetre(const Bounds& box) const;

 private:
  Frustum camera_, light_, shaded_;
  Vec3 towardSun_;
  Vec3 cameraPosition_;
  float lowest_ = 1e30f;
  float texelWorldSize_;
  float pixelsPerRadian_;
  float nearPlane_;
  bool shadows_;
  bool shadeAll_ = false;
};

}  // namespace sg
