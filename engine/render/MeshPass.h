// The lit world: the sun's shadow map, the mesh renderers with their materials (material 0 draws the
// mesh, later ones draw it again over it, blended by their alpha) and the sky gradient where no mesh is.
// It draws the lists it is given (DrawList culls them).
// Opaque meshes draw near to far, then the sky behind them; meshes whose material 0 is see-through draw
// after that, far to near, and cast no shadow. A textured material 0 cuts away texels of alpha below 0.5.
// Valid while the GL context lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/MeshCache.h"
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

  explicit MeshPass(TextureCache& textures);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Places the sun's shadow map for this frame's view (before the draw list is culled).
  ShadowView FitShadows(const FrameView& view);
  // Renders the casters into the shadow map when the view has a sun (call before binding the view's
  // target). Each pass adds its draws and triangles to `stats`.
  void DrawShadows(const std::vector<MeshDraw>& casters, const FrameView& view, PassStats& stats);
  void DrawOpaque(std::vector<MeshDraw>& meshes, const FrameView& view, PassStats& stats);
  // Fills what the opaque meshes left uncovered (call after DrawOpaque, before anything blended).
  void DrawSky(const FrameView& view);
  void DrawTransparent(std::vector<MeshDraw>& meshes, const FrameView& view, PassStats& stats);

 private:
  enum Variant : unsigned { kTextured = 1, kCutout = 2, kShadows = 4, kVariantCount = 8 };

  // The lit program of that variant, made on first use, with this frame's uniforms set.
  ShaderProgram& Lit(unsigned variant);
  void SetFrameUniforms(ShaderProgram& program) const;
  void DrawMesh(const MeshDraw& draw, bool transparentBase, PassStats& stats);
  // Makes the variant for `material` current with the draw's placement, colour and texture.
  void Prepare(const MeshDraw& draw, const Material& material, bool cutout);

  TextureCache& textures_;
  MeshCache meshes_;
  ShadowMap shadows_;
  bool shadowsDrawn_ = false;
  const FrameView* view_ = nullptr;  // of the frame being drawn
  uint64_t frame_ = 0;
  std::array<std::unique_ptr<ShaderProgram>, kVariantCount> lit_;
  std::array<uint64_t, kVariantCount> litFrame_{};  // the frame whose uniforms each variant holds
  const ShaderProgram* current_ = nullptr;
  std::unique_ptr<ShaderProgram> depth_, sky_;
  unsigned emptyVertexArray_ = 0;
};

}  // namespace sg
