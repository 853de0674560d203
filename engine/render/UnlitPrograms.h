// The unlit program's variants (Shaders.h: MODE, FILL, FOG), each made on first use, and the drawing of
// UnlitBatch runs with the variant made for their look. A software rasteriser runs every instruction
// of a shader for every pixel it covers, so a batch pays only for its own look.
//
//   programs.Begin(viewProjection, fogColor, fogDensity);   // once a pass
//   for (const UnlitBatch& b : batches) programs.Draw(mesh, b);
//
// Valid while the GL context lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/render/ShaderProgram.h"

namespace sg {

class DynamicMesh;
struct UnlitBatch;

class UnlitPrograms {
 public:
  UnlitPrograms() = default;
  ~UnlitPrograms();
  UnlitPrograms(const UnlitPrograms&) = delete;
  UnlitPrograms& operator=(const UnlitPrograms&) = delete;

  // Starts a pass: its projection and fog (a density of 0 draws without fog). Texture unit 0 is used.
  void Begin(const Mat4& viewProjection, Vec3 fogColor, float fogDensity);
  // Sets the batch's look and draws its range of the mesh.
  void Draw(const DynamicMesh& mesh, const UnlitBatch& batch);

 private:
  static constexpr int kModes = 6;
  static constexpr int kVariants = kModes * 4;  // x filled x fogged

  ShaderProgram& Variant(int index);

  std::array<std::unique_ptr<ShaderProgram>, kVariants> programs_;
  std::array<uint64_t, kVariants> passOf_{};  // the pass whose uniforms each variant holds
  uint64_t pass_ = 0;
  Mat4 viewProjection_{1.0f};
  Vec3 fogColor_{0.0f};
  float fogDensity_ = 0.0f;
  const ShaderProgram* current_ = nullptr;
};

}  // namespace sg
