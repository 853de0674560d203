// Geometry rebuilt on the CPU every frame (UI quads, glyphs, line ribbons, particles): triangles of
// UnlitVertex streamed into one buffer, then drawn in ranges. Locations: position 0, uv 1, colour 2.
// Valid while the GL context lives.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

struct UnlitVertex {
  Vec3 position{0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
};

class DynamicMesh {
 public:
  DynamicMesh();
  ~DynamicMesh();
  DynamicMesh(const DynamicMesh&) = delete;
  DynamicMesh& operator=(const DynamicMesh&) = delete;

  // Replaces the buffer's contents (three vertices a triangle).
  void Upload(const std::vector<UnlitVertex>& vertices);
  void Draw(int firstVertex, int vertexCount) const;

 private:
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  size_t capacity_ = 0;  // vertices the buffer holds
};

// Appends two triangles for the quad a-b-c-d (in order around it), with uvs (0,0) (1,0) (1,1) (0,1) unless
// given.
void AddQuad(std::vector<UnlitVertex>& out, const Vec3 corners[4], Vec4 color, Vec2 uvMin = Vec2(0.0f),
             Vec2 uvMax = Vec2(1.0f));

}  // namespace sg
