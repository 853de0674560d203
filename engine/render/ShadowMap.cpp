#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace sg {

namespace {

// Casters up to this far beyond the fitted sphere, towards the sun, still cast into it (tall houses).
constexpr float kCasterReach = 60.0f;

}  // namespace

ShadowMap::ShadowMap(int size, float distance) : size_(size), distance_(distance) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's edge the depth is the farthest: nothing there is in shadow.
  const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(const FrameView& view) {
  // The sphere around the view from the near plane to `distance`: its size depends only on the lens, so the
  // texel size stays put while the camera moves.
  const float tanY = std::tan(0.5f * view.fieldOfView * kDeg2Rad);
  const float aspect = view.screen.x / std::max(1.0f, view.screen.y);
  const float far = std::min(distance_, view.farPlane);
  const float near = std::min(view.nearPlane, far);
  const float mid = 0.5f * (near + far);
  const auto cornerAt = [&](float d) { return glm::length(Vec3(d * tanY * aspect, d * tanY, d - mid)); };
  const float radius = std::ceil(std::max(cornerAt(near), cornerAt(far)));
  const Vec3 centre = view.cameraPosition + view.cameraForward * mid;

  const Vec3 up = std::abs(view.towardSun.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : kWorldUp;
  const Mat4 lightView = glm::lookAt(centre + view.towardSun * (radius + kCasterReach), centre, up);
  Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
  // Snap the world origin onto a texel: the whole map then moves in whole texels.
  const Vec4 origin = projection * lightView * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const Vec2 texels = Vec2(origin) * (0.5f * size_);
  const Vec2 offset = (glm::round(texels) - texels) / (0.5f * size_);
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  lightViewProjection_ = projection * lightView;
  texelWorld_ = 2.0f * radius / size_;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::ShadowMatrix() const {
  const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  return toUnit * lightViewProjection_;
}

}  // namespace sg
