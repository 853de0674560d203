// The unlit world drawn over the meshes: 3D text (TextMesh), line ribbons facing the camera
// (LineRenderer) and particles as camera-facing squares (ParticleSystem). All are blended, tested against
// the meshes' depth without writing it, and fogged like the meshes. Valid while the GL context lives.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/FrameView.h"
#include "engine/render/UnlitBatch.h"

namespace sg {

class Font;
class TextureCache;
class UnlitPrograms;

class EffectPass {
 public:
  static constexpr int kTextPixels = 64;  // the 3D text atlas's line height

  EffectPass(UnlitPrograms& unlit, TextureCache& textures, Font& font);

  void Draw(const DrawList& list, const FrameView& view);

 private:
  void AddText(const TextMesh& text);
  void AddLine(const LineRenderer& line, const FrameView& view);
  void AddParticles(const ParticleSystem& system, const FrameView& view);
  // Closes the vertices added since the last batch into one.
  void EndBatch(unsigned texture, ShaderMode mode);

  UnlitPrograms& unlit_;
  TextureCache& textures_;
  Font& font_;
  DynamicMesh mesh_;
  std::vector<UnlitVertex> vertices_;
  std::vector<UnlitBatch> batches_;
};

}  // namespace sg
