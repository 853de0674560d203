#include "engine/render/CullVolumes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace sg {

namespace {

// The camera's projection with its far plane pulled in to `far`.
Mat4 ViewProjectionTo(const FrameView& view, float far) {
  const float aspect = view.screen.x / std::max(1.0f, view.screen.y);
  const float near = std::min(view.nearPlane, 0.5f * far);
  return glm::perspective(view.fieldOfView * kDeg2Rad, aspect, near, far) * view.view;
}

}  // namespace

CullVolumes::CullVolumes(const FrameView& view, const ShadowView& shadow)
    : camera_(view.viewProjection),
      light_(shadow.lightViewProjection),
      shaded_(ViewProjectionTo(view, std::min(view.farPlane, shadow.distance))),
      towardSun_(view.towardSun),
      cameraPosition_(view.cameraPosition),
      texelWorldSize_(shadow.texelWorldSize),
      pixelsPerRadian_(0.5f * view.screen.y / std::tan(0.5f * view.fieldOfView * kDeg2Rad)),
      nearPlane_(view.nearPlane),
      shadows_(shadow.on) {}

bool CullVolumes::CastsIntoView(const Bounds& box) const {
  if (!shadows_ || !light_.Intersects(box)) return false;
  const Vec3 size = box.Size();
  const float extent = std::max({size.x, size.y, size.z});
  if (extent < texelWorldSize_ && extent * PixelsPerMetre(box) < kMinCasterPixels) return false;
  // The shadow travels away from the sun until it reaches the lowest thing seen that it could fall on.
  const float drop = box.max.y - lowest_;
  if (drop < 0.0f) return false;
  const float along = drop / std::max(towardSun_.y, 0.05f);
  return shaded_.IntersectsSwept(box, -towardSun_ * along);
}

float CullVolumes::PixelsPerMetre(const Bounds& box) const {
  return pixelsPerRadian_ / std::max(nearPlane_, box.DistanceTo(cameraPosition_));
}

}  // namespace sg
