#include "engine/render/FlatMesh.h"

namespace sg {

namespace {

FlatVertex VertexOf(const MeshData& mesh, uint32_t k) {
  FlatVertex v;
  v.position = mesh.positions[k];
  if (k < mesh.normals.size()) v.normal = mesh.normals[k];
  if (k < mesh.uvs.size()) v.uv = mesh.uvs[k];
  return v;
}

}  // namespace

FlatMesh FlatMesh::From(const MeshData& mesh) {
  FlatMesh out;
  out.vertices.reserve(mesh.positions.size() + mesh.indices.size() / 6);
  for (uint32_t k = 0; k < mesh.positions.size(); ++k) out.vertices.push_back(VertexOf(mesh, k));
  std::vector<bool> provoking(mesh.positions.size(), false);
  out.indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    // The corner to lead: the last one if it is free, else another free one; with none free, a copy of
    // the last. Rotating the corners keeps the winding.
    int lead = -1;
    for (int r : {2, 0, 1}) {
      if (!provoking[i[r]]) {
        lead = r;
        break;
      }
    }
    uint32_t last = 0;
    if (lead < 0) {
      lead = 2;
      last = static_cast<uint32_t>(out.vertices.size());
      out.vertices.push_back(out.vertices[i[2]]);
    } else {
      last = i[lead];
      provoking[last] = true;
    }
    const Vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
    const Vec3 face = glm::cross(b - a, c - a);  // outward (MeshData.h)
    if (glm::length(face) > 1e-12f) out.vertices[last].normal = glm::normalize(face);
    out.indices.insert(out.indices.end(), {i[(lead + 1) % 3], i[(lead + 2) % 3], last});
  }
  return out;
}

}  // namespace sg
