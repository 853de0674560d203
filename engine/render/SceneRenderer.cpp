/*
 * Runs a frame from components to pixels as a series of passes that share the stats, the draw list
 * and a FrameView built anew from the camera. Draw clears the stats, draws the world or, with no
 * camera showing, a plain background, then the UI on top. DrawWorld has PrepareWorld gather and
 * cull, then draws shadows, opaque meshes, sky, see-through things and post effects, with a Lap
 * closing each timed step. The order matters: lights and culling need the gathered list, and
 * blended passes need what lies behind them drawn first.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>

#include "engine/render/Gl.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/render/EffectPass.h"
#include "engine/render/Font.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPass.h"
#include "engine/render/UnlitPrograms.h"

namespace sg {

namespace {

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// A steady clock never runs backwards, so a change of the system time cannot spoil a lap.
double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Members are built in declared order, so the textures, font and unlit programs exist before the
// passes handed references to them, and outlive those passes at destruction.
SceneRenderer::SceneRenderer(const std::string& textureFolder, const std::string& fontFile)
    : textures_(std::make_unique<TextureCache>(textureFolder)),
      font_(std::make_unique<Font>(fontFile)),
      unlit_(std::make_unique<UnlitPrograms>()),
      meshes_(std::make_unique<MeshPass>(*textures_, choices_)),
      effects_(std::make_unique<EffectPass>(*unlit_, *textures_, *font_)),
      ui_(std::make_unique<UiPass>(*unlit_, *textures_, *font_, choices_)),
      post_(std::make_unique<PostProcess>()),
      batches_(std::make_unique<StaticBatches>()) {}

// Defaulted here, where the pass classes are complete: the header forward-declares them, and
// unique_ptr needs the full type to delete.
SceneRenderer::~SceneRenderer() = default;

FrameView SceneRenderer::ViewOf(const Camera& camera, Vec2 screen) {
  FrameView v;
  v.screen = screen;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.GetTransform();
  v.cameraPosition = t.Position();
  v.cameraForward = t.Forward();
  v.cameraRight = t.Right();
  v.cameraUp = t.Up();
  v.fieldOfView = camera.fieldOfView;
  v.nearPlane = camera.nearClipPlane;
  v.farPlane = camera.farClipPlane;
  // The atmosphere is the background colour's: a paler horizon, a deeper zenith, ambient light from both.
  const Vec3 bg = Rgb(camera.backgroundColor);
  v.horizon = glm::mix(bg, Vec3(1.0f), 0.45f);
  // The floor of 0.2 leaves even a black background a faint blue zenith: 0.80 * 0.2 * 0.35 = 0.056
  // before skyLight.
  v.zenith = glm::mix(bg, Vec3(0.12f, 0.38f, 0.80f) * glm::max(bg.b, 0.2f), 0.35f);
  v.ground = v.horizon * 0.9f;
  // Fog takes the horizon's colour, so distant meshes fade towards the sky.
  v.fogColor = v.horizon;
  v.fogDensity = kFogDensity;
  // Kept below what saturates with the sun on top, so sunlit colours stay colours.
  v.skyAmbient = glm::mix(Vec3(0.5f), bg, 0.4f) * 0.8f;
  v.groundAmbient = bg * 0.2f + Vec3(0.16f, 0.13f, 0.09f);
  const float sky = glm::max(camera.skyLight, 0.0f);
  // skyLight scales sky, fog and ambient together; at 0 they go black while the sun and point
  // lights keep their strength.
  for (Vec3* c : {&v.horizon, &v.zenith, &v.ground, &v.fogColor, &v.skyAmbient, &v.groundAmbient}) *c *= sky;
  return v;
}

void SceneRenderer::AddLights(FrameView& view) const {
  if (list_.sun) {
    view.hasSun = true;
    view.towardSun = -glm::normalize(list_.sun->GetTransform().Forward());
    view.sunColor = Rgb(list_.sun->color) * list_.sun->intensity * kSunStrength;
  }
  std::vector<PointLightView> points;
  for (const Light* l : list_.pointLights)
    points.push_back({l->GetTransform().Position(), l->range, Rgb(l->color) * l->intensity});
  const Vec3 eye = view.cameraPosition;
  // Nearest to the eye first, by position alone, so that the cut below keeps the closest four
  // whatever their range or intensity.
  std::sort(points.begin(), points.end(), [&](const PointLightView& a, const PointLightView& b) {
    return glm::length(a.position - eye) < glm::length(b.position - eye);
  });
  if (points.size() > 4) points.resize(4);
  view.pointLights = std::move(points);
}

PostSettings SceneRenderer::PostOf(const FrameView& view) const {
  PostSettings s;
  s.nearPlane = view.nearPlane;
  s.farPlane = view.farPlane;
  const PostProcessVolume* v = list_.volume;
  // Without a volume the defaults stand: no depth of field and a vignette of zero intensity.
  if (!v) return s;
  s.depthOfField = v->depthOfFieldEnabled;
  s.focusDistance = v->focusDistance;
  s.aperture = v->aperture;
  s.focalLength = v->focalLength;
  // A disabled vignette is passed on as zero smoothness; its intensity and colour are copied
  // regardless.
  s.vignetteSmoothness = v->vignetteEnabled ? v->vignetteSmoothness : 0.0f;
  s.vignetteIntensity = v->vignetteIntensity;
  s.vignetteColor = v->vignetteColor;
  return s;
}

void SceneRenderer::Lap(double& ms) {
  if (!passTiming_) return;
  // GL queues its work, so without this wait the lap would time little more than issuing the
  // calls. Each lap starts where the last ended: 10.000 s to 10.004 s adds 4 ms, and work between
  // two laps counts towards the later one.
  glFinish();
  const double now = NowSeconds();
  ms += (now - lapStart_) * 1000.0;
  lapStart_ = now;
}

void SceneRenderer::Draw(Engine& engine, Vec2 screen) {
  stats_ = RenderStats{};
  if (screen.x < 1.0f || screen.y < 1.0f) return;
  if (passTiming_) {
    // Finishes work left from before this frame, so that the first lap is not charged for it.
    glFinish();
    lapStart_ = NowSeconds();
  }
  font_->Trim();
  if (Camera* camera = Camera::Showing(engine)) {
    DrawWorld(engine, *camera, screen);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDepthMask(GL_TRUE);
    glClearColor(0.06f, 0.07f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui_->Draw(engine, screen);
  Lap(stats_.ui.ms);
}

void SceneRenderer::PrepareWorld(Engine& engine, FrameView& view) {
  list_.Collect(engine, view.cameraPosition);
  batches_->Update(list_.Gathered());
  // Needs the collected list, and must precede FitShadows, which is given the view with the sun in
  // it.
  AddLights(view);
  const ShadowView shadow = meshes_->FitShadows(view);
  CullVolumes volumes(view, shadow);
  volumes.SetShadeAll(!choices_.unshadowedFar);
  // Both view culls come before the caster culls, so that the volumes already hold the lower of
  // the two results when casters are tested.
  volumes.SeeDownTo(std::min(list_.CullView(volumes), batches_->CullView(volumes, list_)));
  list_.CullCasters(volumes);
  batches_->CullCasters(volumes, list_);
  stats_.meshesGathered = list_.gathered;
  stats_.batched = batches_->BatchedCount();
  // With 500 gathered and 420 batched, 80 are drawn alone; if 50 of them remain in the list, 30
  // were culled.
  const int alone = list_.gathered - stats_.batched;
  stats_.culled = alone - static_cast<int>(list_.meshes.size());
  stats_.shadowCulled = alone - static_cast<int>(list_.casters.size());
  Lap(stats_.prepare.ms);
}

void SceneRenderer::DrawWorld(Engine& engine, const Camera& camera, Vec2 screen) {
  FrameView view = ViewOf(camera, screen);
  PrepareWorld(engine, view);
  meshes_->DrawShadows(list_, view, stats_.shadow);
  Lap(stats_.shadow.ms);
  const PostSettings post = PostOf(view);
  // Decided once a frame, so that Begin is matched by Finish and the window path by DrawVignette.
  const bool viewTexture = PostProcess::NeedsViewTexture(post, screen.y);
  if (viewTexture) {
    post_->Begin(screen);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  }
  // glClear obeys the depth mask, so with writes off the old depths would stay. Colour is left
  // uncleared because the sky fills what the opaque meshes leave.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  meshes_->DrawOpaque(list_, view, stats_.opaque);
  Lap(stats_.opaque.ms);
  meshes_->DrawSky(view);
  Lap(stats_.sky.ms);
  meshes_->DrawTransparent(list_, view, stats_.world);
  effects_->Draw(list_, view);
  Lap(stats_.world.ms);
  if (viewTexture)
    post_->Finish(post);
  else
    post_->DrawVignette(post, screen);
  Lap(stats_.post.ms);
}

}  // namespace sg
