#include "engine/render/UnlitBatch.h"

#include <epoxy/gl.h>

#include "engine/render/DynamicMesh.h"
#include "engine/render/ShaderProgram.h"

namespace sg {

bool UnlitBatch::Joins(const UnlitBatch& next) const {
  // Shapes and fills read per-quad uniforms, so only plain textured or glyph runs merge.
  const bool plain = fill == FillMethod::None && next.fill == FillMethod::None &&
                     (mode == ShaderMode::Texture || mode == ShaderMode::Glyph || mode == ShaderMode::SoftDot);
  return plain && next.mode == mode && next.texture == texture && next.first == first + count;
}

void DrawUnlitBatch(ShaderProgram& program, const DynamicMesh& mesh, const UnlitBatch& b) {
  glBindTexture(GL_TEXTURE_2D, b.texture);
  program.Set("uMode", static_cast<int>(b.mode));
  program.Set("uFill", static_cast<int>(b.fill));
  program.Set("uFillAmount", b.fillAmount);
  program.Set("uFillOrigin", b.fillOrigin);
  program.Set("uFillClockwise", b.fillClockwise ? 1 : 0);
  program.Set("uRectPixels", b.rectPixels);
  mesh.Draw(b.first, b.count);
}

}  // namespace sg
