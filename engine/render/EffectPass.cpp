/*
 * Gathers the frame's texts, lines and particle systems into one list of world-space quads, cuts
 * that list into batches by texture and shader mode, then uploads it once and draws the batches in
 * order. Each Add method appends its quads and finishes with EndBatch, which claims the vertices
 * no batch covers yet. As blending is on and depth is not written, that order decides what covers
 * what: text first, then lines, then particles.
 */
#include "engine/render/EffectPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UnlitPrograms.h"

namespace sg {

namespace {

Vec4 ToVec4(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

}  // namespace

EffectPass::EffectPass(UnlitPrograms& unlit, TextureCache& textures, Font& font)
    : unlit_(unlit), textures_(textures), font_(font) {}

// A batch starts where the previous one stops: with 18 vertices stored and a last batch of first
// 0, count 12, the new one is first 12, count 6. This holds only if each Add method closes its own
// vertices before the next one starts.
void EffectPass::EndBatch(unsigned texture, ShaderMode mode) {
  UnlitBatch b;
  b.first = batches_.empty() ? 0 : batches_.back().first + batches_.back().count;
  b.count = static_cast<int>(vertices_.size()) - b.first;
  b.texture = texture;
  b.mode = mode;
  if (b.count <= 0) return;
  // The new range directly follows the last batch, so growing its count is enough to draw both in
  // one call.
  if (!batches_.empty() && batches_.back().Joins(b))
    batches_.back().count += b.count;
  else
    batches_.push_back(b);
}

void EffectPass::AddText(const TextMesh& text) {
  const FontAtlas* atlas = font_.Atlas(kTextPixels, true);
  if (!atlas || text.text.empty()) return;
  const std::vector<TextLine> lines = font_.Layout(*atlas, text.text);
  // Uses the height of the atlas that came back, since Font::Atlas may return a near size instead
  // of kTextPixels.
  const float k = text.characterSize / static_cast<float>(atlas->pixelHeight);  // metres per atlas pixel
  float widest = 0.0f;
  for (const TextLine& l : lines) widest = std::max(widest, l.width * k);
  const Vec2 pivot = text.AnchorPivot();
  const float height = text.characterSize * static_cast<float>(lines.size());
  const float left = -pivot.x * widest, top = (1.0f - pivot.y) * height;
  const Mat4 model = text.GetTransform().WorldMatrix();
  const Vec4 color = ToVec4(text.color);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The pivot also aligns short lines: with widest 4, a line of 2 and pivot.x 0.5, left is -2
    // and x is -1, so the line is centred on the origin.
    const float x = left + (widest - lines[i].width * k) * pivot.x;
    const float baseline = top - static_cast<float>(i) * text.characterSize - atlas->ascent * k;
    for (const GlyphBox& g : lines[i].glyphs) {
      const Vec2 lo = Vec2(x, baseline) + g.min * k, hi = Vec2(x, baseline) + g.max * k;
      const Vec3 corners[4] = {Vec3(model * Vec4(lo.x, lo.y, 0, 1)), Vec3(model * Vec4(hi.x, lo.y, 0, 1)),
                               Vec3(model * Vec4(hi.x, hi.y, 0, 1)), Vec3(model * Vec4(lo.x, hi.y, 0, 1))};
      AddQuad(vertices_, corners, color, g.uvMin, g.uvMax);
    }
  }
  EndBatch(atlas->texture, ShaderMode::Glyph);
}

void EffectPass::AddLine(const LineRenderer& line, const FrameView& view) {
  const std::vector<Vec3> points = line.WorldPositions();
  if (points.size() < 2) return;
  std::vector<float> along(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  // The floor avoids dividing by zero when all the points coincide.
  const float total = std::max(along.back(), 1e-6f);
  std::vector<Vec3> left(points.size()), right(points.size());
  Vec3 side = view.cameraRight;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    // Perpendicular to both the line and the ray to the camera, which turns the ribbon's flat side
    // to the viewer.
    const Vec3 across = glm::cross(tangent, view.cameraPosition - points[i]);
    // A point seen end-on keeps the previous point's side, so the ribbon does not twist to nothing.
    if (glm::length(across) > 1e-6f) side = glm::normalize(across);
    const float half = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * along[i] / total);
    left[i] = points[i] - side * half;
    right[i] = points[i] + side * half;
  }
  const Vec4 color = ToVec4(line.material.color);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 corners[4] = {left[i], right[i], right[i + 1], left[i + 1]};
    AddQuad(vertices_, corners, color, Vec2(along[i] / total, 0.0f), Vec2(along[i + 1] / total, 1.0f));
  }
  EndBatch(textures_.Get(line.material.mainTexture), ShaderMode::Texture);
}

void EffectPass::AddParticles(const ParticleSystem& system, const FrameView& view) {
  const Mat4 toWorld = system.SimulationToWorld();
  // World size of the smallest allowed particle per unit of depth. With a 90 degree view and
  // minParticleSize 0.01 this is 0.02, so at depth 50 a particle is at least 1 unit wide.
  const float perDepth = 2.0f * std::tan(0.5f * view.fieldOfView * kDeg2Rad) * system.minParticleSize;
  for (const Particle& p : system.Particles()) {
    const Vec3 at = Vec3(toWorld * Vec4(p.position, 1.0f));
    const float depth = glm::dot(at - view.cameraPosition, view.cameraForward);
    const float half = 0.5f * std::max(p.size, perDepth * std::max(depth, 0.0f));
    const Vec3 r = view.cameraRight * half, u = view.cameraUp * half;
    const Vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
    AddQuad(vertices_, corners, ToVec4(p.color));
  }
  const bool textured = !system.texture.empty() && textures_.Has(system.texture);
  EndBatch(textured ? textures_.Get(system.texture) : textures_.White(),
           textured ? ShaderMode::Texture : ShaderMode::SoftDot);
}

void EffectPass::Draw(const DrawList& list, const FrameView& view) {
  vertices_.clear();
  batches_.clear();
  for (const TextMesh* t : list.texts) AddText(*t);
  for (const LineRenderer* l : list.lines) AddLine(*l, view);
  for (const ParticleSystem* p : list.particles) AddParticles(*p, view);
  if (batches_.empty()) return;
  mesh_.Upload(vertices_);
  unlit_.Begin(view.viewProjection, view.fogColor, view.fogDensity);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Blended quads must not hide each other by depth, yet nearer meshes still hide them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const UnlitBatch& b : batches_) unlit_.Draw(mesh_, b);
  // Depth writes go back on because glClear obeys the mask: left off, a later depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sg
