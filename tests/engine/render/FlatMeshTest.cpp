// FlatMesh: the indexed copy keeps every triangle (its corners' positions and uvs, its winding) and gives
// each one a provoking vertex of its own holding its face's normal, while sharing the other corners.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/graphics/ProceduralMesh.h"
#include "engine/render/FlatMesh.h"

namespace sg {
namespace {

TEST(FlatMeshTest, EveryTriangleLeadsWithItsOwnFaceNormal) {
  for (const char* shape : {"box", "sphere", "capsule", "cylinder", "cone", "torus", "plane"}) {
    for (int level : {0, ProceduralMesh::kDetailLevels - 1}) {
      SCOPED_TRACE(std::string(shape) + " level " + std::to_string(level));
      MeshData mesh;
      ASSERT_TRUE(ProceduralMesh::Build(shape, {1.0f, 2.0f, 0.7f}, mesh, level));
      const FlatMesh flat = FlatMesh::From(mesh);
      ASSERT_EQ(flat.indices.size(), mesh.indices.size());
      std::set<uint32_t> leads;
      for (size_t t = 0; t < flat.indices.size(); t += 3) {
        const FlatVertex& a = flat.vertices[flat.indices[t]];
        const FlatVertex& b = flat.vertices[flat.indices[t + 1]];
        const FlatVertex& c = flat.vertices[flat.indices[t + 2]];
        EXPECT_TRUE(leads.insert(flat.indices[t + 2]).second) << "vertex leads two triangles";
        // The same triangle as the mesh's, its corners turned round at most (so wound the same way).
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 p0 = mesh.positions[mesh.indices[t]], p1 = mesh.positions[mesh.indices[t + 1]],
                   p2 = mesh.positions[mesh.indices[t + 2]];
        const Vec3 original = glm::cross(p1 - p0, p2 - p0);
        EXPECT_NEAR(glm::length(face - original), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length((a.position + b.position + c.position) - (p0 + p1 + p2)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(c.normal, glm::normalize(original)), 1.0f, 1e-4f) << "triangle " << t / 3;
      }
    }
  }
}

TEST(FlatMeshTest, RoundShapesShareMostCorners) {
  MeshData sphere;
  ProceduralMesh::Build("sphere", {1, 1, 1}, sphere);
  const FlatMesh flat = FlatMesh::From(sphere);
  const size_t triangles = sphere.indices.size() / 3;
  // No more vertices than triangles and a few: a third of what one copy per corner would take.
  EXPECT_LE(flat.vertices.size(), triangles + sphere.positions.size() / 8);
  for (size_t k = 0; k < sphere.positions.size(); ++k) {
    EXPECT_EQ(flat.vertices[k].position, sphere.positions[k]);
    EXPECT_EQ(flat.vertices[k].uv, sphere.uvs[k]);
  }
}

}  // namespace
}  // namespace sg
