/*
 * Draws batches with a set of shader programs, each compiled the first time a batch needs it.
 * Begin only stores the pass's values and raises the pass number. Draw turns a batch's look into
 * an index, and Variant makes that program current and uploads the stored values if it has not yet
 * seen this pass. Begin must therefore come before a pass's first Draw.
 */
#include "engine/render/UnlitPrograms.h"

#include <string>

#include "engine/render/Gl.h"

#include "engine/render/DynamicMesh.h"
#include "engine/render/Shaders.h"
#include "engine/render/UnlitBatch.h"

namespace sg {

UnlitPrograms::~UnlitPrograms() = default;

void UnlitPrograms::Begin(const Mat4& viewProjection, Vec3 fogColor, float fogDensity) {
  ++pass_;
  viewProjection_ = viewProjection;
  fogColor_ = fogColor;
  fogDensity_ = fogDensity;
  // Forgetting the program makes the pass's first Draw call Use again, whatever was bound in
  // between.
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
}

ShaderProgram& UnlitPrograms::Variant(int index) {
  std::unique_ptr<ShaderProgram>& p = programs_[static_cast<size_t>(index)];
  if (!p) {
    std::string defines = "#define MODE " + std::to_string(index % kModes) + "\n";
    if ((index / kModes) & 1) defines += "#define FILL\n";
    if ((index / kModes) & 2) defines += "#define FOG\n";
    p = std::make_unique<ShaderProgram>("unlit", kUnlitVertexShader, WithPrelude(kUnlitFragmentShader, defines));
  }
  if (current_ != p.get()) {
    p->Use();
    current_ = p.get();
  }
  if (passOf_[static_cast<size_t>(index)] != pass_) {
    passOf_[static_cast<size_t>(index)] = pass_;
    p->Set("uViewProjection", viewProjection_);
    p->Set("uFogColor", fogColor_);
    p->Set("uFogDensity", fogDensity_);
    p->Set("uTexture", 0);
  }
  return *p;
}

void UnlitPrograms::Draw(const DynamicMesh& mesh, const UnlitBatch& b) {
  const bool filled = b.fill != FillMethod::None;
  // Fill adds 6 and fog 12: mode 2, filled and fogged, is 2 + 6 * 3 = 20, which Variant splits
  // again.
  const int index = static_cast<int>(b.mode) + kModes * ((filled ? 1 : 0) + (fogDensity_ > 0.0f ? 2 : 0));
  ShaderProgram& p = Variant(index);
  glBindTexture(GL_TEXTURE_2D, b.texture);
  if (filled) {
    p.Set("uFill", static_cast<int>(b.fill));
    p.Set("uFillAmount", b.fillAmount);
    p.Set("uFillOrigin", b.fillOrigin);
    p.Set("uFillClockwise", b.fillClockwise ? 1 : 0);
  }
  if (b.mode >= ShaderMode::Disc) p.Set("uRectPixels", b.rectPixels);
  mesh.Draw(b.first, b.count);
}

}  // namespace sg
