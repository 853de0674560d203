#include "engine/render/MeshCache.h"

#include <vector>

#include <epoxy/gl.h>

namespace sg {

namespace {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

std::vector<MeshVertex> FlatFaces(const MeshData& mesh) {
  std::vector<MeshVertex> vertices;
  vertices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const Vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
    const Vec3 face = glm::cross(b - a, c - a);  // outward (MeshData.h)
    for (uint32_t k : i) {
      MeshVertex v;
      v.position = mesh.positions[k];
      const Vec3 smooth = k < mesh.normals.size() ? mesh.normals[k] : Vec3(0.0f, 1.0f, 0.0f);
      v.normal = glm::length(face) > 1e-12f ? glm::normalize(face) : smooth;
      v.uv = k < mesh.uvs.size() ? mesh.uvs[k] : Vec2(0.0f);
      vertices.push_back(v);
    }
  }
  return vertices;
}

GpuMesh Upload(const MeshData& mesh) {
  const std::vector<MeshVertex> vertices = FlatFaces(mesh);
  GpuMesh g;
  glGenVertexArrays(1, &g.vertexArray);
  glBindVertexArray(g.vertexArray);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  g.vertexCount = static_cast<int>(vertices.size());
  return g;
}

}  // namespace

void GpuMesh::Draw() const {
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

MeshCache::~MeshCache() {
  for (auto& [mesh, g] : meshes_) {
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteVertexArrays(1, &g.vertexArray);
  }
}

const GpuMesh& MeshCache::Get(const MeshData& mesh) {
  auto it = meshes_.find(&mesh);
  if (it == meshes_.end()) it = meshes_.emplace(&mesh, Upload(mesh)).first;
  return it->second;
}

}  // namespace sg
