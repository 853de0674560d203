// The sun's shadow map: a depth texture seen from the directional light, fitted each frame around the part
// of the camera's view nearer than `distance` and snapped to whole texels so shadows do not shimmer as the
// camera moves. Only the texels under that part of the view (with a margin for the lookups' filter) are
// drawn each frame: nothing in view reads the others. Its depth has 16 bits: a software rasteriser writes
// and filters half the bytes, and over the map's depth range a step is still well under the lookups'
// offset along the normal. Valid while the GL context lives.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/FrameView.h"

namespace sg {

class ShadowMap {
 public:
  ShadowMap(int size, float distance);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Places the light's view for this frame.
  void Fit(const FrameView& view);
  // Binds the map as the target with its viewport and clears it (unless `clear` is false), scissored to
  // the texels the view reads (End lifts the scissor).
  void Begin(bool clear = true) const;
  void End() const;

  // The still casters' depth kept aside. The town stands still and so, often, does the camera (a menu, a
  // mission's start): a frame whose placement and still casters are those of the kept depth copies it
  // back (a copy of the map's bytes) instead of drawing them again. `key` says what was drawn: the caller
  // builds it from the casters; the placement (light view and scissor) is added here.
  bool HoldsStill(std::vector<uint64_t>& key) const;
  // Between Begin and End: the kept depth into the map; or the map (the still casters drawn) kept.
  void RestoreStill() const;
  void KeepStill(const std::vector<uint64_t>& key);

  const Mat4& LightViewProjection() const { return lightViewProjection_; }
  // World -> map coordinates 0..1 (x, y, depth).
  Mat4 ShadowMatrix() const;
  float TexelWorldSize() const { return texelWorld_; }
  float Distance() const { return distance_; }
  int Size() const { return size_; }
  unsigned DepthTexture() const { return texture_; }

 private:
  int size_;
  float distance_;
  unsigned texture_ = 0, framebuffer_ = 0;
  unsigned stillTexture_ = 0, stillFramebuffer_ = 0;  // made on first KeepStill
  std::vector<uint64_t> stillKey_;                    // of what the kept depth holds; empty for nothing
  // Copies the scissored texels from one framebuffer's depth to the other's.
  void CopyDepth(unsigned from, unsigned to) const;
  // The texels under the view: x, y, width, height.
  void FitScissor(const FrameView& view, float far);

  Mat4 lightViewProjection_{1.0f};
  float texelWorld_ = 0.0f;
  int scissor_[4] = {0, 0, 0, 0};
};

}  // namespace sg
