/*
 * Renders the view into a texture and brings it to the screen with depth of field and a vignette.
 * Begin binds the view's target, the caller draws the scene, and Finish runs the blur and spread
 * passes at quarter size before combining the spread result with the view in the default
 * framebuffer. DrawVignette is a separate path that blends only the vignette over whatever target
 * is bound. The targets are rebuilt when the screen size changes, and the passes share one vertex
 * array without attributes.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"

#include "engine/render/Shaders.h"

namespace sg {

namespace {

// Null pixels allocate storage without filling it. Clamping keeps samples beyond one edge from
// picking up the opposite one.
unsigned MakeColorTexture(int width, int height, GLenum filter) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

PostProcess::PostProcess()
    : blurProgram_(std::make_unique<ShaderProgram>("blur", kFullScreenVertexShader,
                                                   WithPrelude(kBlurFragmentShader, kCocPrelude))),
      spreadProgram_(std::make_unique<ShaderProgram>("spread", kFullScreenVertexShader, kSpreadFragmentShader)),
      postProgram_(std::make_unique<ShaderProgram>("post", kFullScreenVertexShader, kPostFragmentShader)),
      postVignetteProgram_(std::make_unique<ShaderProgram>("post", kFullScreenVertexShader,
                                                           WithPrelude(kPostFragmentShader, "#define VIGNETTE\n"))),

      vignetteProgram_(std::make_unique<ShaderProgram>(
          "vignette", WithPrelude(kVignetteVertexShader, kScreenGridPrelude), kVignetteFragmentShader)) {
  // The passes read no vertex attributes, but a core profile still needs a vertex array bound to
  // draw.
  glGenVertexArrays(1, &emptyVertexArray_);
}

PostProcess::~PostProcess() {
  Release();
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Gives the part of the blur that does not depend on the point's distance d, in screen pixels; it
// is also the limit for very distant points, where |d - S| / d nears 1. With a 50 mm lens, N = 2
// and S = 10 m, the circle's limit on the sensor is 0.0025 / (2 x 9.95), about 0.000126 m, and a
// point at 20 m gets half of that.
float PostProcess::BlurScale(const PostSettings& s, float screenHeight) {
  const float f = std::max(1.0f, s.focalLength) / 1000.0f;
  const float n = std::max(0.1f, s.aperture);
  // Focus stays at least 1 mm beyond the focal length, so the divisor s0 - f is positive even for
  // a focus distance of 0.
  const float s0 = std::max(s.focusDistance, f + 0.001f);
  // The thin lens: a point at distance d blurs into a circle of f^2 / (N (S - f)) x |d - S| / d on the sensor.
  return f * f / (n * (s0 - f)) / kSensorHeight * screenHeight;
}

bool PostProcess::NeedsViewTexture(const PostSettings& s, float screenHeight) {
  return s.depthOfField && BlurScale(s, screenHeight) >= kMinBlurScale;
}

// Needs no view texture. Depth testing and face culling are left off, so a later pass that wants
// them must enable them again.
void PostProcess::DrawVignette(const PostSettings& s, Vec2 screen) {
  if (s.vignetteSmoothness <= 0.0f || s.vignetteIntensity <= 0.0f) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(emptyVertexArray_);
  vignetteProgram_->Use();
  vignetteProgram_->Set("uScreen", screen);
  vignetteProgram_->Set("uVignetteSmoothness", std::clamp(s.vignetteSmoothness, 0.0f, 1.0f));
  vignetteProgram_->Set("uVignetteIntensity", std::clamp(s.vignetteIntensity, 0.0f, 1.0f));
  vignetteProgram_->Set("uVignetteColor", Vec3(s.vignetteColor.r, s.vignetteColor.g, s.vignetteColor.b));
  glDrawArrays(GL_TRIANGLES, 0, kScreenGridVertices);
  glDisable(GL_BLEND);
}

// Safe to run before the first Resize, as GL ignores the name 0 on delete. The blur and spread
// targets have no depth texture.
void PostProcess::Release() {
  for (Target* t : {&view_, &blur_, &spread_}) {
    glDeleteFramebuffers(1, &t->framebuffer);
    glDeleteTextures(1, &t->color);
    if (t->depth) glDeleteTextures(1, &t->depth);
    *t = Target{};
  }
}

void PostProcess::Resize(int width, int height) {
  Release();
  width_ = width;
  height_ = height;
  // The view may be rendered at another resolution than the screen; Finish stretches it back
  // through the linear filter. At least one pixel is kept, as a texture of size 0 could not be
  // rendered to.
  viewWidth_ = std::max(1, static_cast<int>(std::lround(width * kViewScale)));
  viewHeight_ = std::max(1, static_cast<int>(std::lround(height * kViewScale)));
  view_.color = MakeColorTexture(viewWidth_, viewHeight_, GL_LINEAR);
  // Depth is a texture rather than a renderbuffer because DrawBlur samples it. Nearest filtering
  // avoids mixing the depths of two surfaces into one that belongs to neither.
  glGenTextures(1, &view_.depth);
  glBindTexture(GL_TEXTURE_2D, view_.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, viewWidth_, viewHeight_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &view_.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, view_.color, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, view_.depth, 0);

  for (Target* t : {&blur_, &spread_}) {
    // A 1920 x 1080 screen gives 480 x 270. DrawBlur's viewport repeats this calculation, so the
    // two must change together.
    t->color = MakeColorTexture(std::max(1, width / 4), std::max(1, height / 4), GL_LINEAR);
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostProcess::Begin(Vec2 screen) {
  const int w = std::max(1, static_cast<int>(screen.x)), h = std::max(1, static_cast<int>(screen.y));
  // Sizes are compared as whole pixels, so a fractional change that truncates to the same size
  // keeps the textures.
  if (w != width_ || h != height_) Resize(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
  glViewport(0, 0, viewWidth_, viewHeight_);
}

void PostProcess::SetCoc(ShaderProgram& p, const PostSettings& s) const {
  p.Set("uInverseNear", 1.0f / s.nearPlane);
  p.Set("uInverseFar", 1.0f / s.farPlane);
  p.Set("uFocusDistance", s.focusDistance);
  // Uses the screen's height, not the view texture's, so blur sizes do not depend on kViewScale.
  p.Set("uCocScale", BlurScale(s, static_cast<float>(height_)));
  // The limit grows with the screen: kMaxBlurPixels at a height of 960, twice that at 1920.
  // DrawBlur gives the spread pass the same value.
  p.Set("uMaxCoc", kMaxBlurPixels * height_ / 960.0f);
}

// Relies on Finish for the bound vertex array and for depth testing, blending and culling being
// off.
void PostProcess::DrawBlur(const PostSettings& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, blur_.framebuffer);
  glViewport(0, 0, std::max(1, width_ / 4), std::max(1, height_ / 4));
  blurProgram_->Use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, view_.depth);
  glActiveTexture(GL_TEXTURE0);
  // The view's texture is sampled between texels here, so it blends four at a time.
  glBindTexture(GL_TEXTURE_2D, view_.color);
  blurProgram_->Set("uSource", 0);
  blurProgram_->Set("uDepth", 1);
  blurProgram_->Set("uSourceTexel", Vec2(1.0f / viewWidth_, 1.0f / viewHeight_));
  SetCoc(*blurProgram_, s);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  // The spread target is as large as the blur target, so the viewport stays. Unit 0 is still
  // active and now takes the blur result as its source.
  glBindFramebuffer(GL_FRAMEBUFFER, spread_.framebuffer);
  spreadProgram_->Use();
  glBindTexture(GL_TEXTURE_2D, blur_.color);
  spreadProgram_->Set("uBlur", 0);
  spreadProgram_->Set("uScreen", Vec2(width_, height_));
  spreadProgram_->Set("uMaxCoc", kMaxBlurPixels * height_ / 960.0f);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostProcess::Finish(const PostSettings& s) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Depth writes go back on because glClear obeys the mask: a later depth clear would otherwise do
  // nothing.
  glDepthMask(GL_TRUE);
  glBindVertexArray(emptyVertexArray_);
  DrawBlur(s);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // DrawBlur left the quarter-size viewport set.
  glViewport(0, 0, width_, height_);
  const bool vignette = s.vignetteSmoothness > 0.0f;
  ShaderProgram& p = vignette ? *postVignetteProgram_ : *postProgram_;
  p.Use();
  const GLuint textures[2] = {view_.color, spread_.color};
  for (int i = 0; i < 2; ++i) {
    // Unit i takes textures[i], matching the sampler values below: 0 for the scene, 1 for the
    // spread.
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, textures[i]);
  }
  // Unit 0 is made active again, since code that binds a texture without choosing a unit, such as
  // UploadTexture, would otherwise change unit 1.
  glActiveTexture(GL_TEXTURE0);
  p.Set("uScene", 0);
  p.Set("uSpread", 1);
  p.Set("uScreen", Vec2(width_, height_));
  p.Set("uVignetteSmoothness", std::clamp(s.vignetteSmoothness, 0.0f, 1.0f));
  p.Set("uVignetteIntensity", std::clamp(s.vignetteIntensity, 0.0f, 1.0f));
  p.Set("uVignetteColor", Vec3(s.vignetteColor.r, s.vignetteColor.g, s.vignetteColor.b));
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace sg
