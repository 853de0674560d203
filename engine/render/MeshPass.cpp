#include "engine/render/MeshPass.h"

#include <algorithm>
#include <string>

#include "engine/render/Gl.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace sg {

namespace {

// Each bit adds one define, so variant 5 (1 + 4) compiles with TEXTURED and SHADOWS.
std::string DefinesOf(unsigned variant) {
  std::string d;
  if (variant & 1) d += "#define TEXTURED\n";
  if (variant & 2) d += "#define ALPHA_CUTOUT\n";
  if (variant & 4) d += "#define SHADOWS\n";
  if (variant & 8) d += "#define BAKED\n";
  return d;
}

void SetBlending(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Blended surfaces test depth but do not write it, so they cannot hide what is drawn behind them
  // later.
  glDepthMask(on ? GL_FALSE : GL_TRUE);
}

}  // namespace

MeshPass::MeshPass(TextureCache& textures, const RenderChoices& choices)
    : textures_(textures),
      choices_(choices),
      shadows_(kShadowMapSize, kShadowDistance),
      depth_(std::make_unique<ShaderProgram>("depth", kDepthVertexShader, kDepthFragmentShader)),
      sky_(std::make_unique<ShaderProgram>("sky", WithPrelude(kSkyVertexShader, kScreenGridPrelude),
                                           kSkyFragmentShader)),
      skyTriangle_(std::make_unique<ShaderProgram>("sky", kSkyTriangleVertexShader, kSkyTriangleFragmentShader)) {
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

void MeshPass::DrawShadows(const DrawList& list, const FrameView& view, PassStats& stats) {
  // Counted even without a sun: Lit sets a variant's frame uniforms again only when this number
  // changes, so a frame that skipped this would draw with the last camera.
  ++frame_;
  shadowsDrawn_ = false;
  if (!view.hasSun) return;
  // What the still casters in the map are this frame; with the map's placement (ShadowMap::HoldsStill) it
  // says whether the depth kept aside is theirs.
  stillKey_.clear();
  for (const BatchDraw& b : list.stillCasters) {
    stillKey_.push_back(b.bake);
    // The count marks where a batch's ranges end. One batch of bake 7 with ranges of 36 indices at
    // bytes 0 and 144 gives 7, 2, 36, 0, 36, 144.
    stillKey_.push_back(b.counts->size());
    for (size_t i = 0; i < b.counts->size(); ++i) {
      stillKey_.push_back(static_cast<uint64_t>((*b.counts)[i]));
      stillKey_.push_back(reinterpret_cast<uintptr_t>((*b.offsets)[i]));
    }
  }
  const bool kept = shadows_.HoldsStill(stillKey_);
  // Kept from the second frame alike on: a map that moves every frame would pay for the whole map's
  // casters and a copy every frame.
  const bool keep = !kept && !list.stillCasters.empty() && stillKey_ == lastStillKey_;
  shadows_.Begin(!kept, keep);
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
  // The light's view is not mirrored like the camera's, so its front faces turn counter-clockwise.
  glFrontFace(GL_CCW);
  // Batch vertices are already in world space, so the identity serves them all.
  depth_->Set("uModel", Mat4(1.0f));
  const auto drawBatches = [&](const std::vector<BatchDraw>& batches) {
    for (const BatchDraw& b : batches) {
      b.mesh->DrawRanges(*b.counts, *b.offsets);
      stats.Add(1, b.triangles);
    }
  };
  // While the map and the still casters stay alike, frame 1 draws batchCasters, frame 2 draws
  // stillCasters and keeps their depth, and frame 3 restores it. The depth is kept before
  // list.casters are drawn below, or they would leave their shadows in it.
  if (kept) {
    shadows_.RestoreStill();
  } else if (keep) {
    drawBatches(list.stillCasters);
    shadows_.KeepStill(stillKey_);
  } else {
    drawBatches(list.batchCasters);
  }
  lastStillKey_.swap(stillKey_);
  for (const MeshDraw& d : list.casters) {
    glFrontFace(d.mirrored ? GL_CW : GL_CCW);
    depth_->Set("uModel", d.model);
    const GpuMesh& gpu = meshes_.Get(*d.mesh);
    gpu.Draw();
    stats.Add(1, gpu.Triangles());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  shadows_.End();
  shadowsDrawn_ = true;
}

void MeshPass::DrawSky(const FrameView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  ShaderProgram& sky = choices_.skyTriangle ? *skyTriangle_ : *sky_;
  sky.Use();
  sky.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky.Set("uCameraPosition", view.cameraPosition);
  sky.Set("uZenith", view.zenith);
  sky.Set("uHorizon", view.horizon);
  sky.Set("uGround", view.ground);
  sky.Set("uSunDirection", view.towardSun);
  sky.Set("uSunColor", view.hasSun ? view.sunColor : Vec3(0.0f));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, choices_.skyTriangle ? 3 : kScreenGridVertices);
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
  p.Set("uShadowDistance", shadows_.Distance());
  p.Set("uSkyAmbient", view.skyAmbient);
  p.Set("uGroundAmbient", view.groundAmbient);
  p.Set("uFogColor", view.fogColor);
  p.Set("uFogDensity", view.fogDensity);
  // Lights past the fourth are dropped. The range travels in the position's w, held to at least
  // 0.001 so that it is never zero.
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

// Uniforms stay in their program between binds, so a variant used by many draws gets the frame's
// values once.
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

void MeshPass::Prepare(const Mat4& model, const Material& material, bool cutout, bool baked, bool shaded) {
  const Color& color = material.color;
  const std::string& texture = material.mainTexture;
  const bool textured = textures_.Has(texture);
  unsigned variant = textured ? kTextured : 0u;
  if (textured && cutout && textures_.CutsOut(texture)) variant |= kCutout;
  // NOTE: the lookup is paid for on every pixel of a draw with the variant, even where the shader's test
  // skips it (a software rasteriser runs both sides of a branch): only draws that may show shadows get it.
  if (shadowsDrawn_ && shaded) variant |= kShadows;
  if (baked) variant |= kBaked;
  ShaderProgram& p = Lit(variant);
  p.Set("uModel", model);
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(model))));
  if (textured) glBindTexture(GL_TEXTURE_2D, textures_.Get(texture));
  p.Set("uColor", Vec4(color.r, color.g, color.b, color.a));
  p.Set("uGlow", material.glow);
}

void MeshPass::DrawMesh(const MeshDraw& d, bool transparentBase, PassStats& stats) {
  const std::vector<Material>& materials = d.Materials();
  const GpuMesh& gpu = meshes_.Get(*d.mesh);
  glFrontFace(d.mirrored ? GL_CCW : GL_CW);
  Prepare(d.model, materials[0], !transparentBase, false, d.shaded);
  gpu.Draw();
  stats.Add(static_cast<int>(materials.size()), static_cast<int>(materials.size()) * gpu.Triangles());
  if (materials.size() < 2) return;
  SetBlending(true);
  for (size_t i = 1; i < materials.size(); ++i) {
    Prepare(d.model, materials[i], false, false, d.shaded);
    gpu.Draw();
  }
  if (!transparentBase) SetBlending(false);
}

void MeshPass::DrawBatches(const std::vector<BatchDraw>& batches, bool overlays, PassStats& stats) {
  glFrontFace(GL_CW);
  for (const BatchDraw& b : batches) {
    if ((b.layer > 0) != overlays) continue;
    // The colour is in the vertices; a base's texture cuts out as a renderer's material 0 does.
    Prepare(Mat4(1.0f), Material{Color{}, *b.texture}, !overlays, true, b.shaded);
    b.mesh->DrawRanges(*b.counts, *b.offsets);
    stats.Add(1, b.triangles);
  }
}

void MeshPass::DrawOpaque(DrawList& list, const FrameView& view, PassStats& stats) {
  view_ = &view;
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 holds the shadow map for the lit shaders; unit 0 is made active again afterwards, as
  // Prepare binds textures there.
  glBindTexture(GL_TEXTURE_2D, shadows_.DepthTexture());
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  SetBlending(false);
  // Near first, so hidden faces fail the depth test before they are shaded.
  std::sort(list.meshes.begin(), list.meshes.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.cameraDistance < b.cameraDistance; });
  // Overlays after every base, by their layer: each lies on its own base, whose depth it must find.
  std::sort(list.batches.begin(), list.batches.end(), [](const BatchDraw& a, const BatchDraw& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.cameraDistance < b.cameraDistance;
  });
  DrawBatches(list.batches, false, stats);
  for (const MeshDraw& d : list.meshes)
    if (!d.SeeThrough()) DrawMesh(d, false, stats);
  // Overlays come after the opaque meshes too, so meshes in front of them hide them through the
  // depth test.
  SetBlending(true);
  DrawBatches(list.batches, true, stats);
  SetBlending(false);
}

// Needs DrawOpaque first in the frame, for the sorted meshes and for the shadow map it binds to
// unit 1.
void MeshPass::DrawTransparent(const DrawList& list, const FrameView& view, PassStats& stats) {
  const std::vector<MeshDraw>& meshes = list.meshes;
  if (std::none_of(meshes.begin(), meshes.end(), [](const MeshDraw& d) { return d.SeeThrough(); })) return;
  view_ = &view;
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  SetBlending(true);
  // DrawOpaque left them nearest first: far ones go first here.
  for (auto it = meshes.rbegin(); it != meshes.rend(); ++it)
    if (it->SeeThrough()) DrawMesh(*it, true, stats);
  // This turns depth writes back on as well; a depth clear has no effect while they are off.
  SetBlending(false);
}

}  // namespace sg
