#include "engine/render/MeshPass.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace sg {

namespace {

std::string DefinesOf(unsigned variant) {
  std::string d;
  if (variant & 1) d += "#define TEXTURED\n";
  if (variant & 2) d += "#define ALPHA_CUTOUT\n";
  if (variant & 4) d += "#define SHADOWS\n";
  return d;
}

}  // namespace

MeshPass::MeshPass(TextureCache& textures)
    : textures_(textures),
      shadows_(kShadowMapSize, kShadowDistance),
      depth_(std::make_unique<ShaderProgram>("depth", kDepthVertexShader, kDepthFragmentShader)),
      sky_(std::make_unique<ShaderProgram>("sky", WithPrelude(kSkyVertexShader, kScreenGridPrelude), kSkyFragmentShader)) {
  glGenVertexArrays(1, &emptyVertexArray_);
}

MeshPass::~MeshPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

ShadowView MeshPass::FitShadows(const FrameView& view) {
  ShadowView s;
  s.on = view.hasSun;
  s.distance = shadows_.Distance();
  if (!s.on) return s;
  shadows_.Fit(view);
  s.lightViewProjection = shadows_.LightViewProjection();
  s.texelWorldSize = shadows_.TexelWorldSize();
  return s;
}

void MeshPass::DrawShadows(const std::vector<MeshDraw>& casters, const FrameView& view, PassStats& stats) {
  ++frame_;
  shadowsDrawn_ = false;
  if (!view.hasSun) return;
  shadows_.Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // NOTE: back faces cast (front faces are culled), so lit faces never shade themselves; the price is that
  // single-sided planes (the ground) cast nothing, which they need not.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 2.0f);
  depth_->Use();
  depth_->Set("uLightViewProjection", shadows_.LightViewProjection());
  for (const MeshDraw& d : casters) {
    // The light's view is not mirrored like the camera's, so its front faces turn counter-clockwise.
    glFrontFace(d.mirrored ? GL_CW : GL_CCW);
    depth_->Set("uModel", d.model);
    const GpuMesh& gpu = meshes_.Get(*d.mesh);
    gpu.Draw();
    stats.Add(1, gpu.Triangles());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  shadowsDrawn_ = true;
}

void MeshPass::DrawSky(const FrameView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_->Use();
  sky_->Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky_->Set("uCameraPosition", view.cameraPosition);
  sky_->Set("uZenith", view.zenith);
  sky_->Set("uHorizon", view.horizon);
  sky_->Set("uGround", view.ground);
  sky_->Set("uSunDirection", view.towardSun);
  sky_->Set("uSunColor", view.hasSun ? view.sunColor : Vec3(0.0f));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, kScreenGridVertices);
  glDepthMask(GL_TRUE);
  current_ = nullptr;
}

void MeshPass::SetFrameUniforms(ShaderProgram& p) const {
  const FrameView& view = *view_;
  p.Set("uViewProjection", view.viewProjection);
  p.Set("uCameraPosition", view.cameraPosition);
  p.Set("uSunDirection", view.towardSun);
  p.Set("uSunColor", view.hasSun ? view.sunColor : Vec3(0.0f));
  p.Set("uShadowMatrix", shadows_.ShadowMatrix());
  p.Set("uShadowOffset", 1.5f * shadows_.TexelWorldSize());
  p.Set("uShadowMapTexel", 1.0f / static_cast<float>(shadows_.Size()));
  p.Set("uShadowDistance", shadows_.Distance());
  p.Set("uSkyAmbient", view.skyAmbient);
  p.Set("uGroundAmbient", view.groundAmbient);
  p.Set("uFogColor", view.fogColor);
  p.Set("uFogDensity", view.fogDensity);
  const int points = static_cast<int>(std::min<size_t>(4, view.pointLights.size()));
  p.Set("uPointCount", points);
  for (int i = 0; i < points; ++i) {
    const PointLightView& light = view.pointLights[static_cast<size_t>(i)];
    const std::string index = "[" + std::to_string(i) + "]";
    p.Set(("uPointPosition" + index).c_str(), Vec4(light.position, std::max(light.range, 0.001f)));
    p.Set(("uPointColor" + index).c_str(), light.color);
  }
  p.Set("uTexture", 0);
  p.Set("uShadowMap", 1);
}

ShaderProgram& MeshPass::Lit(unsigned variant) {
  std::unique_ptr<ShaderProgram>& p = lit_[variant];
  if (!p) {
    const std::string defines = DefinesOf(variant);
    p = std::make_unique<ShaderProgram>("lit", WithPrelude(kLitVertexShader, defines),
                                        WithPrelude(kLitFragmentShader, defines));
  }
  if (current_ != p.get()) {
    p->Use();
    current_ = p.get();
  }
  if (litFrame_[variant] != frame_) {
    litFrame_[variant] = frame_;
    SetFrameUniforms(*p);
  }
  return *p;
}

void MeshPass::Prepare(const MeshDraw& d, const Material& m, bool cutout) {
  const bool textured = textures_.Has(m.mainTexture);
  unsigned variant = textured ? kTextured : 0u;
  if (textured && cutout) variant |= kCutout;
  if (shadowsDrawn_) variant |= kShadows;
  ShaderProgram& p = Lit(variant);
  p.Set("uModel", d.model);
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(d.model))));
  if (textured) glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
  p.Set("uColor", Vec4(m.color.r, m.color.g, m.color.b, m.color.a));
}

void MeshPass::DrawMesh(const MeshDraw& d, bool transparentBase, PassStats& stats) {
  const std::vector<Material>& materials = d.Materials();
  const GpuMesh& gpu = meshes_.Get(*d.mesh);
  glFrontFace(d.mirrored ? GL_CCW : GL_CW);
  Prepare(d, materials[0], !transparentBase);
  gpu.Draw();
  stats.Add(static_cast<int>(materials.size()), static_cast<int>(materials.size()) * gpu.Triangles());
  if (materials.size() < 2) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (size_t i = 1; i < materials.size(); ++i) {
    Prepare(d, materials[i], false);
    gpu.Draw();
  }
  if (!transparentBase) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void MeshPass::DrawOpaque(std::vector<MeshDraw>& meshes, const FrameView& view, PassStats& stats) {
  view_ = &view;
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.DepthTexture());
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Near first, so hidden faces fail the depth test before they are shaded.
  std::sort(meshes.begin(), meshes.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.cameraDistance < b.cameraDistance; });
  for (const MeshDraw& d : meshes)
    if (!d.SeeThrough()) DrawMesh(d, false, stats);
}

void MeshPass::DrawTransparent(std::vector<MeshDraw>& meshes, const FrameView& view, PassStats& stats) {
  if (std::none_of(meshes.begin(), meshes.end(), [](const MeshDraw& d) { return d.SeeThrough(); })) return;
  view_ = &view;
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // DrawOpaque left them nearest first: far ones go first here.
  for (auto it = meshes.rbegin(); it != meshes.rend(); ++it)
    if (it->SeeThrough()) DrawMesh(*it, true, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sg
