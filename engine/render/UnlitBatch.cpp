#include "engine/render/UnlitBatch.h"

namespace sg {

bool UnlitBatch::Joins(const UnlitBatch& next) const {
  // Shapes and fills read per-quad uniforms, so only plain textured or glyph runs merge.
  const bool plain = fill == FillMethod::None && next.fill == FillMethod::None &&
                     (mode == ShaderMode::Texture || mode == ShaderMode::Glyph || mode == ShaderMode::SoftDot);
  return plain && next.mode == mode && next.texture == texture && next.first == first + count;
}

}  // namespace sg
