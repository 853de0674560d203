// The lit world: the sun's shadow map, the mesh renderers with their materials (material 0 draws the
// mesh, later ones draw it again over it, blended by their alpha) and the sky gradient where no mesh is.
// It draws the lists it is given (DrawList culls them; the still town comes as StaticBatches' batches).
// Opaque meshes draw near to far (the batches' bases first, their overlays after every base), then the
// sky behind them; meshes whose material 0 is see-through draw after that, far to near, and cast no
// shadow. A textured material 0 cuts away texels of alpha below 0.5 (only a texture that has such texels
// is drawn by the cutting shader, TextureCache::CutsOut).
// Valid while the GL context lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderChoices.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"

namespace sg {

class TextureCache;
struct Material;

class MeshPass {
 public:
  static constexpr int kShadowMapSize = 1024;
  static constexpr float kShadowDistance = 60.0f;  // metres from the camera

  // `choices` are read at every frame (the sky's); both must outlive the pass.
  MeshPass(TextureCache& textures, const RenderChoices& choices);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Places the sun's shadow map for this frame's view (before the draw list is culled).
  ShadowView FitShadows(const FrameView& view);
  // Renders the list's casters and batch casters into the shadow map when the view has a sun (call before
  // binding the view's target). Each pass adds its draws and triangles to `stats`. The batch casters'
  // depth is kept aside while the map stays put and they stay the same (ShadowMap::KeepStill): those
  // frames copy it back and draw only the others.
  void DrawShadows(const DrawList& list, const FrameView& view, PassStats& stats);
  // The list's opaque meshes and batches (reordered nearest first), the batches' overlays last.
  void DrawOpaque(DrawList& list, const FrameView& view, PassStats& stats);
  // Fills what the opaque meshes left uncovered (call after DrawOpaque, before anything blended).
  void DrawSky(const FrameView& view);
  void DrawTransparent(const DrawList& list, const FrameView& view, PassStats& stats);

 private:
  // kBaked: world-space vertices with a colour each (StaticBatches).
  enum Variant : unsigned { kTextured = 1, kCutout = 2, kShadows = 4, kBaked = 8, kVariantCount = 16 };

  // The lit program of that variant, made on first use, with this frame's uniforms set.
  ShaderProgram& Lit(unsigned variant);
  void SetFrameUniforms(ShaderProgram& program) const;
  void DrawMesh(const MeshDraw& draw, bool transparentBase, PassStats& stats);
  // The batches of the base layer (overlays false) or of the overlays, in the list's order.
  void DrawBatches(const std::vector<BatchDraw>& batches, bool overlays, PassStats& stats);
  // Makes the right variant current with a placement and a material's colour, texture and glow.
  // `shaded`: the draw may show shadows (DrawList::shaded).
  void Prepare(const Mat4& model, const Material& material, bool cutout, bool baked, bool shaded);

  TextureCache& textures_;
  const RenderChoices& choices_;
  MeshCache meshes_;
  ShadowMap shadows_;
  bool shadowsDrawn_ = false;
  std::vector<uint64_t> stillKey_, lastStillKey_;  // this frame's and the last frame's still casters
  const FrameView* view_ = nullptr;                // of the frame being drawn
  uint64_t frame_ = 0;
  std::array<std::unique_ptr<ShaderProgram>, kVariantCount> lit_;
  std::array<uint64_t, kVariantCount> litFrame_{};  // the frame whose uniforms each variant holds
  const ShaderProgram* current_ = nullptr;
  std::unique_ptr<ShaderProgram> depth_, sky_, skyTriangle_;
  unsigned emptyVertexArray_ = 0;
};

}  // namespace sg
