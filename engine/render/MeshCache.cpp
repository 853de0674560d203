/*
 * Copies meshes into GPU buffers on first request and draws them from there. MeshCache::Get
 * flattens a mesh, uploads it and keeps the result under the mesh's address; later requests return
 * the same GpuMesh. The cache owns the GL objects and frees them when destroyed, so copies of a
 * GpuMesh must not be released separately.
 */
#include "engine/render/MeshCache.h"

#include <cstddef>

#include "engine/render/Gl.h"

#include "engine/render/FlatMesh.h"

namespace sg {

namespace {

GpuMesh Upload(const FlatMesh& flat) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vertexArray);
  glBindVertexArray(g.vertexArray);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.vertices.size() * sizeof(FlatVertex)),
               flat.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(FlatVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glGenBuffers(1, &g.indexBuffer);
  // The index buffer binding is stored in the bound vertex array, which is why Draw binds nothing
  // else.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.indices.size() * sizeof(uint32_t)),
               flat.indices.data(), GL_STATIC_DRAW);
  // Unbound so that later index buffer bindings cannot alter this mesh.
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(flat.indices.size());
  return g;
}

}  // namespace

void GpuMesh::Draw() const {
  glBindVertexArray(vertexArray);
  // With an index buffer bound the pointer is a byte offset, so null means from the first index.
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawRanges(const std::vector<int>& counts, const std::vector<const void*>& offsets) const {
  if (counts.empty()) return;
  glBindVertexArray(vertexArray);
#if defined(SEAGULL_GLES)
  // NOTE: ES 3.0 has no multi-draw (WebGL's is an extension): one draw a range.
  for (size_t i = 0; i < counts.size(); ++i) glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, offsets[i]);
#else
  glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                      static_cast<GLsizei>(counts.size()));
#endif
}

// Resetting the names to 0, which GL ignores on delete, makes a repeated Release harmless.
void GpuMesh::Release() {
  glDeleteBuffers(1, &indexBuffer);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  *this = GpuMesh{};
}

MeshCache::~MeshCache() {
  for (auto& [mesh, g] : meshes_) g.Release();
}

// The key is the address, not the content: a mesh edited after its first use keeps its old GPU
// copy. The returned reference survives later insertions, as unordered_map does not move its
// elements.
const GpuMesh& MeshCache::Get(const MeshData& mesh) {
  auto it = meshes_.find(&mesh);
  if (it == meshes_.end()) it = meshes_.emplace(&mesh, Upload(FlatMesh::From(mesh))).first;
  return it->second;
}

}  // namespace sg
