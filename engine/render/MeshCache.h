// The GPU copies of the meshes renderers draw: MeshData (MeshLibrary's, whose pointers live as long as the
// program) uploaded once as a FlatMesh, an indexed vertex array of positions (location 0), normals (1) and
// uvs (2), whose triangles lead with their face's normal: lighting worked out per vertex is flat per face,
// the low-poly look. Valid while the GL context lives; destroy it before the Window.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/graphics/MeshData.h"

namespace sg {

struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;

  void Draw() const;
  // Several ranges of the index buffer in one draw call: `counts[i]` indices from byte `offsets[i]`.
  void DrawRanges(const std::vector<int>& counts, const std::vector<const void*>& offsets) const;
  int Triangles() const { return indexCount / 3; }
  void Release();
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Uploads on first use. `mesh` must outlive the cache (MeshLibrary's meshes do).
  const GpuMesh& Get(const MeshData& mesh);

 private:
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
};

}  // namespace sg
