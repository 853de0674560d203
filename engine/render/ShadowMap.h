// The sun's shadow map: a depth texture seen from the directional light around the part of the camera's
// view nearer than `distance`. Its placement moves in coarse steps (kStepFraction of that part's radius,
// in the light's frame) and the map is that much larger than the view's sphere, so while the camera moves
// within a step the map stays where it is and the still town's depth can be kept (KeepStill); its texels
// are the same size whatever the step, and lie on the same world-anchored grid (no shimmering as the
// camera moves). Only the texels under the view (with a margin for the lookups' filter) are drawn each
// frame: nothing in view reads the others. Its depth has 16 bits: a software rasteriser writes and filters
// half the bytes, and over the map's depth range a step is still well under the lookups' offset along the
// normal. Valid while the GL context lives.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/FrameView.h"

namespace sg {

class ShadowMap {
 public:
  static constexpr float kStepFraction = 0.25f;

  // `size`: texels across the view's sphere (the texture is larger by the step's slack).
  ShadowMap(int size, float distance);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Places the light's view for this frame.
  void Fit(const FrameView& view);
  // Binds the map as the target with its viewport and clears it (unless `clear` is false), scissored to
  // the texels the view reads, or not at all when `whole` (End lifts the scissor).
  void Begin(bool clear = true, bool whole = false) const;
  void End() const;

  // The still casters' depth kept aside. The town stands still, and the map stays put while the camera
  // moves within a step: a frame whose placement and still casters are those of the kept depth copies the
  // texels it reads back (a copy of the map's bytes) instead of drawing the casters again. What is kept is
  // the whole map, drawn with every still caster in it (Begin with `whole`), so that any view this
  // placement serves finds its shadows there. `key` says what was drawn: the caller builds it from the
  // casters; the placement (the light's view) is added here.
  bool HoldsStill(std::vector<uint64_t>& key) const;
  // Between Begin and End: the kept depth into the map (the texels the view reads); or the whole map kept.
  void RestoreStill() const;
  void KeepStill(const std::vector<uint64_t>& key);

  const Mat4& LightViewProjection() const { return lightViewProjection_; }
  // World -> map coordinates 0..1 (x, y, depth).
  Mat4 ShadowMatrix() const;
  float TexelWorldSize() const { return texelWorld_; }
  float Distance() const { return distance_; }
  // Texels across the texture.
  int Size() const { return mapSize_; }
  unsigned DepthTexture() const { return texture_; }

 private:
  int mapSize_;  // texels across the texture
  float distance_;
  unsigned texture_ = 0, framebuffer_ = 0;
  unsigned stillTexture_ = 0, stillFramebuffer_ = 0;  // made on first KeepStill
  std::vector<uint64_t> stillKey_;                    // of what the kept depth holds; empty for nothing
  // Copies the scissored texels (or all of them) from one framebuffer's depth to the other's.
  void CopyDepth(unsigned from, unsigned to, bool whole) const;
  // The texels under the view: x, y, width, height.
  void FitScissor(const FrameView& view, float far);

  Mat4 lightViewProjection_{1.0f};
  float texelWorld_ = 0.0f;
  int scissor_[4] = {0, 0, 0, 0};
};

}  // namespace sg
