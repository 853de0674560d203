// The procedural shapes, at every level of detail: sized by their bounding box, closed where they should
// be, wound outward with unit normals, coarser levels with fewer triangles; the level picked for a size;
// and MeshLibrary's cache.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/ProceduralMesh.h"

namespace sg {
namespace {

struct ShapeCase {
  const char* shape;
  Vec3 size;
  bool closed;
};

constexpr ShapeCase kShapes[] = {
    {"box", {1, 1, 1}, true},           {"box", {2, 0.5f, 3}, true},
    {"sphere", {1, 1, 1}, true},        {"sphere", {2, 1, 0.5f}, true},
    {"capsule", {0.5f, 2, 0.5f}, true}, {"capsule", {1, 1, 1}, true},  // no cylinder band left
    {"cylinder", {1, 2, 1}, true},      {"cone", {1, 1, 1}, true},
    {"cone", {0.4f, 3, 0.8f}, true},    {"torus", {2, 0.5f, 2}, true},
    {"plane", {10, 0, 4}, false},
};

// Where "outward" points from, for a triangle centred at c: the origin for the convex shapes, the tube's
// centre line for the torus.
Vec3 InsidePoint(const ShapeCase& s, Vec3 c) {
  if (std::string_view(s.shape) == "torus") {
    const float ring = 0.5f * s.size.x - 0.5f * s.size.y;
    const Vec3 flat(c.x, 0, c.z);
    return glm::length(flat) > 0 ? glm::normalize(flat) * ring : Vec3(0);
  }
  if (std::string_view(s.shape) == "plane") return c - Vec3(0, 1, 0);
  return Vec3(0);
}

// Every level of a round shape, level 0 of the others.
int LevelsOf(const ShapeCase& s) { return ProceduralMesh::IsRound(s.shape) ? ProceduralMesh::kDetailLevels : 1; }

void ExpectFitsAndWindsOutward(const ShapeCase& s, int level) {
  MeshData m;
  ASSERT_TRUE(ProceduralMesh::Build(s.shape, s.size, m, level));
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);

  const Vec3 half = 0.5f * (std::string_view(s.shape) == "plane" ? Vec3(s.size.x, 0, s.size.z) : s.size);
  // A coarser polygon may fall short of the size by up to 1 - cos(pi / segments).
  // (The torus's tube has half as many segments as go round it.)
  const float shortfall =
      1.0f - std::cos(kPi / std::max(3.0f, 0.5f * static_cast<float>(ProceduralMesh::SegmentsAt(level))));
  for (int k = 0; k < 3; ++k) {
    const float slack = level == 0 ? 1e-4f : half[k] * shortfall + 1e-4f;
    EXPECT_LE(m.boundsMax[k], half[k] + 1e-4f);
    EXPECT_GE(m.boundsMax[k], half[k] - slack);
    EXPECT_GE(m.boundsMin[k], -half[k] - 1e-4f);
    EXPECT_LE(m.boundsMin[k], -half[k] + slack);
  }
  for (size_t v = 0; v < m.positions.size(); ++v) {
    EXPECT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-4f);
    EXPECT_TRUE(m.uvs[v].x >= 0 && m.uvs[v].x <= 1 && m.uvs[v].y >= 0 && m.uvs[v].y <= 1);
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    ASSERT_TRUE(a < m.positions.size() && b < m.positions.size() && c < m.positions.size());
    const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const Vec3 centre = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
    EXPECT_GT(glm::dot(n, centre - InsidePoint(s, centre)), 0.0f) << "triangle " << i / 3 << " winds inward";
    EXPECT_GT(glm::dot(n, m.normals[a]), 0.0f) << "normal of vertex " << a << " points inward";
  }
}

TEST(ProceduralMeshTest, ShapesFitTheirSizeAndWindOutward) {
  for (const ShapeCase& s : kShapes) {
    for (int level = 0; level < LevelsOf(s); ++level) {
      SCOPED_TRACE(std::string(s.shape) + " " + std::to_string(s.size.x) + "," + std::to_string(s.size.y) + "," +
                   std::to_string(s.size.z) + " level " + std::to_string(level));
      ExpectFitsAndWindsOutward(s, level);
    }
  }
}

// Edges walked other than once each way (by position: faces have their own vertices); 0 for a closed
// surface.
int UnmatchedEdges(const MeshData& m) {
  auto key = [](Vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  using Point = decltype(key(Vec3()));
  std::map<std::pair<Point, Point>, int> edges;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      const Point from = key(m.positions[m.indices[i + k]]), to = key(m.positions[m.indices[i + (k + 1) % 3]]);
      if (from != to) ++edges[{from, to}];
    }
  }
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1) ++unmatched;
  }
  return unmatched;
}

TEST(ProceduralMeshTest, ClosedShapesHaveNoHoles) {
  for (const ShapeCase& s : kShapes) {
    for (int level = 0; level < LevelsOf(s) && s.closed; ++level) {
      SCOPED_TRACE(std::string(s.shape) + " level " + std::to_string(level));
      MeshData m;
      ProceduralMesh::Build(s.shape, s.size, m, level);
      EXPECT_EQ(UnmatchedEdges(m), 0);
    }
  }
}

TEST(ProceduralMeshTest, CoarserLevelsHaveFewerTriangles) {
  for (const ShapeCase& s : kShapes) {
    SCOPED_TRACE(s.shape);
    size_t finer = 0;
    for (int level = 0; level < ProceduralMesh::kDetailLevels; ++level) {
      MeshData m;
      ProceduralMesh::Build(s.shape, s.size, m, level);
      if (!ProceduralMesh::IsRound(s.shape)) {
        EXPECT_TRUE(level == 0 || m.indices.size() == finer);
      } else if (level > 0) {
        EXPECT_LT(m.indices.size(), finer) << "level " << level;
      }
      finer = m.indices.size();
    }
  }
}

// The level for a size is the coarsest whose outline strays by at most the tolerance.
TEST(ProceduralMeshTest, TheLevelForASizeIsTheCoarsestCloseEnough) {
  const auto stray = [](float radius, int level) {
    return radius * (1.0f - std::cos(kPi / static_cast<float>(ProceduralMesh::SegmentsAt(level))));
  };
  int previous = ProceduralMesh::kDetailLevels - 1;
  for (float radius : {0.1f, 1.0f, 3.0f, 6.0f, 10.0f, 20.0f, 40.0f, 100.0f, 1e4f}) {
    SCOPED_TRACE(radius);
    const int level = ProceduralMesh::LevelFor(radius, 0.5f);
    EXPECT_TRUE(level == 0 || stray(radius, level) <= 0.5f);
    if (level + 1 < ProceduralMesh::kDetailLevels) {
      EXPECT_GT(stray(radius, level + 1), 0.5f);
    }
    EXPECT_LE(level, previous) << "larger shapes never get coarser";
    previous = level;
  }
  EXPECT_EQ(ProceduralMesh::LevelFor(1e4f), 0);
  EXPECT_EQ(ProceduralMesh::LevelFor(0.1f), ProceduralMesh::kDetailLevels - 1);
}

TEST(MeshLibraryTest, BuildsEachShapeAndSizeOnceAndKnowsNoFiles) {
  const size_t before = MeshLibrary::CachedCount();
  const MeshData* a = MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f}), a);
  const MeshData* b = MeshLibrary::Get("sphere", {0.3f, 0.6f, 0.3f});
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_NEAR(b->boundsMax.y, 0.3f, 1e-5f);
  EXPECT_EQ(MeshLibrary::CachedCount(), before + 2);

  EXPECT_EQ(MeshLibrary::Get("models/boat.obj", {1, 1, 1}), nullptr);
  EXPECT_EQ(MeshLibrary::Get("Box", {1, 1, 1}), nullptr);  // names are lower-case
  EXPECT_EQ(MeshLibrary::CachedCount(), before + 2);

  // Levels of detail are entries of their own; a shape without levels is the same mesh at each.
  const MeshData* coarse = MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f}, 3);
  EXPECT_NE(coarse, a);
  EXPECT_LT(coarse->indices.size(), a->indices.size());
  EXPECT_EQ(MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f}, 3), coarse);
  EXPECT_EQ(MeshLibrary::Get("box", {0.3f, 0.3f, 0.3f}, 3), MeshLibrary::Get("box", {0.3f, 0.3f, 0.3f}));
  EXPECT_EQ(MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f}, 99), MeshLibrary::Get("sphere", {0.3f, 0.3f, 0.3f}, 4));
}

}  // namespace
}  // namespace sg
