// The GPU copies of the meshes renderers draw: MeshData (MeshLibrary's, whose pointers live as long as the
// program) uploaded once into a vertex array of positions (location 0), normals (1) and uvs (2).
// Triangles are uploaded apart, each with its face's normal, so lighting worked out per vertex is flat per
// face: the low-poly look. Valid while the GL context lives; destroy it before the Window.
#pragma once

#include <unordered_map>

#include "engine/graphics/MeshData.h"

namespace sg {

struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  int vertexCount = 0;

  void Draw() const;
  int Triangles() const { return vertexCount / 3; }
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
