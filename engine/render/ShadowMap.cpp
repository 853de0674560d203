#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/render/Gl.h"

namespace sg {

namespace {

// Casters up to this far beyond the fitted sphere, towards the sun, still cast into it (tall houses).
constexpr float kCasterReach = 60.0f;
// Texels around the view's footprint that lookups still read: the offset along the normal (1.5 texels)
// and the filter (1 texel), with a texel to spare, rounded up.
constexpr int kScissorMargin = 4;

// A square 16-bit depth texture filtered by `filter`, and a framebuffer drawing into it alone.
void MakeDepthTarget(int size, GLint filter, unsigned& texture, unsigned& framebuffer) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

ShadowMap::ShadowMap(int size, float distance)
    :  // Half a step of slack on each side: the view's sphere, whose centre is within half a step of the
       // map's, always fits.
      mapSize_(static_cast<int>(std::lround(size * (1.0f + 0.5f * kStepFraction)))),
      distance_(distance) {
  MakeDepthTarget(mapSize_, GL_LINEAR, texture_, framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Clamped to the edge, not to a border: a software rasteriser's filtered lookup with a border colour
  // costs a third of the menu's frame. Nothing in view reads past the edge: the map holds the sphere
  // around the view up to `distance`, and past it no lookup is made.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  if (stillFramebuffer_) glDeleteFramebuffers(1, &stillFramebuffer_);
  if (stillTexture_) glDeleteTextures(1, &stillTexture_);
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

  // The light's frame (x, y across the light, z towards the sun), with the map's centre snapped to whole
  // steps of it: the map holds still while the view's centre stays within the step.
  const Vec3 up = std::abs(view.towardSun.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : kWorldUp;
  const Mat4 light = glm::lookAt(Vec3(0.0f), -view.towardSun, up);
  const float step = kStepFraction * radius;
  const Vec3 snapped = glm::round(Vec3(light * Vec4(centre, 1.0f)) / step) * step;
  const float half = radius * (1.0f + 0.5f * kStepFraction);
  const Mat4 lightView = glm::translate(Mat4(1.0f), -snapped - Vec3(0.0f, 0.0f, half + kCasterReach)) * light;
  Mat4 projection = glm::ortho(-half, half, -half, half, 0.0f, 2.0f * half + kCasterReach);
  // Snap the world origin onto a texel: the whole map then moves in whole texels.
  const Vec4 origin = projection * lightView * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const Vec2 texels = Vec2(origin) * (0.5f * mapSize_);
  const Vec2 offset = (glm::round(texels) - texels) / (0.5f * mapSize_);
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  lightViewProjection_ = projection * lightView;
  texelWorld_ = 2.0f * half / mapSize_;
  FitScissor(view, far);
}

void ShadowMap::FitScissor(const FrameView& view, float far) {
  const float tanY = std::tan(0.5f * view.fieldOfView * kDeg2Rad);
  const float aspect = view.screen.x / std::max(1.0f, view.screen.y);
  Vec2 lo(1e30f), hi(-1e30f);
  for (float d : {std::min(view.nearPlane, far), far}) {
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const Vec3 corner = view.cameraPosition + view.cameraForward * d + view.cameraRight * (sx * d * tanY * aspect) +
                            view.cameraUp * (sy * d * tanY);
        const Vec2 texel =
            (Vec2(lightViewProjection_ * Vec4(corner, 1.0f)) * 0.5f + 0.5f) * static_cast<float>(mapSize_);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
      }
    }
  }
  const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)) - kScissorMargin, 0, mapSize_);
  const int y0 = std::clamp(static_cast<int>(std::floor(lo.y)) - kScissorMargin, 0, mapSize_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)) + kScissorMargin, 0, mapSize_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)) + kScissorMargin, 0, mapSize_);
  scissor_[0] = x0;
  scissor_[1] = y0;
  scissor_[2] = x1 - x0;
  scissor_[3] = y1 - y0;
}

void ShadowMap::Begin(bool clear, bool whole) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, mapSize_, mapSize_);
  glEnable(GL_SCISSOR_TEST);
  if (whole)
    glScissor(0, 0, mapSize_, mapSize_);
  else
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

bool ShadowMap::HoldsStill(std::vector<uint64_t>& key) const {
  const float* m = &lightViewProjection_[0][0];
  for (int i = 0; i < 16; i += 2) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, m + i, 4);
    std::memcpy(&b, m + i + 1, 4);
    key.push_back(uint64_t{a} << 32 | b);
  }
  return !stillKey_.empty() && key == stillKey_;
}

void ShadowMap::CopyDepth(unsigned from, unsigned to, bool whole) const {
  const int x0 = whole ? 0 : scissor_[0], y0 = whole ? 0 : scissor_[1];
  const int x1 = whole ? mapSize_ : x0 + scissor_[2], y1 = whole ? mapSize_ : y0 + scissor_[3];
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ShadowMap::RestoreStill() const { CopyDepth(stillFramebuffer_, framebuffer_, false); }

void ShadowMap::KeepStill(const std::vector<uint64_t>& key) {
  if (!stillFramebuffer_) MakeDepthTarget(mapSize_, GL_NEAREST, stillTexture_, stillFramebuffer_);
  CopyDepth(framebuffer_, stillFramebuffer_, true);
  stillKey_ = key;
}

void ShadowMap::End() const { glDisable(GL_SCISSOR_TEST); }

Mat4 ShadowMap::ShadowMatrix() const {
  const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  return toUnit * lightViewProjection_;
}

}  // namespace sg
