#include "engine/graphics/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sg {
namespace {

// Per level: segments around the y axis, rings pole to pole on a sphere, rings per capsule cap, and the
// torus's tube segments.
struct Detail {
  int segments, rings, capRings, tubeSegments;
};
constexpr Detail kDetails[ProceduralMesh::kDetailLevels] = {
    {24, 16, 8, 12}, {16, 10, 5, 8}, {12, 8, 4, 6}, {8, 6, 3, 4}, {6, 4, 2, 4}};

const Detail& DetailAt(int level) { return kDetails[std::clamp(level, 0, ProceduralMesh::kDetailLevels - 1)]; }

// Collects vertices and triangles; turns each triangle so that it winds outward by its vertex normals,
// which keeps the winding rule in one place instead of in every shape.
class MeshBuilder {
 public:
  uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv) {
    m_.positions.push_back(position);
    m_.normals.push_back(normal);
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const std::vector<Vec3>& p = m_.positions;
    const Vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Zero-area triangles at poles and apexes add nothing and have no winding.
    if (glm::dot(n, n) < 1e-24f) return;
    if (glm::dot(n, m_.normals[a] + m_.normals[b] + m_.normals[c]) < 0.0f) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Joins two rows of `count` vertices each, starting at rowA and rowB.
  void Strip(uint32_t rowA, uint32_t rowB, int count) {
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(count); ++i)
      Quad(rowA + i, rowA + i + 1, rowB + i + 1, rowB + i);
  }
  // A flat disc cap of `count` rim points at height y, facing `up` (+1 or -1).
  void Disc(float y, float up, int count) {
    const uint32_t centre = Add({0.0f, y, 0.0f}, {0.0f, up, 0.0f}, {0.5f, 0.5f});
    const uint32_t rim = static_cast<uint32_t>(m_.positions.size());
    for (int j = 0; j <= count; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(count);
      Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0.0f, up, 0.0f},
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int j = 0; j < count; ++j) Tri(centre, rim + static_cast<uint32_t>(j), rim + static_cast<uint32_t>(j) + 1);
  }
  uint32_t Next() const { return static_cast<uint32_t>(m_.positions.size()); }

  // Scales a shape built in the unit cube to `size`; normals follow the inverse scale.
  MeshData Scaled(Vec3 size) {
    const Vec3 inverse = 1.0f / glm::max(size, Vec3(1e-6f));
    for (Vec3& p : m_.positions) p *= size;
    for (Vec3& n : m_.normals) n = glm::normalize(n * inverse);
    return Done();
  }
  MeshData Done() {
    if (!m_.positions.empty()) {
      m_.boundsMin = m_.boundsMax = m_.positions[0];
      for (const Vec3& p : m_.positions) {
        m_.boundsMin = glm::min(m_.boundsMin, p);
        m_.boundsMax = glm::max(m_.boundsMax, p);
      }
    }
    return std::move(m_);
  }

 private:
  MeshData m_;
};

Vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }
float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

// The unit direction at latitude row i of `rows` (0 = +y pole) and column j of `columns`.
// NOTE: the poles are made exact: sin(pi) is not 0 in floats, and the near-pole slivers it leaves would
// survive as triangles of no visible area.
Vec3 Latitude(int i, int rows, int j, int columns) {
  if (i == 0) return {0.0f, 1.0f, 0.0f};
  if (i == rows) return {0.0f, -1.0f, 0.0f};
  const float theta = kPi * Fraction(i, rows);
  return std::sin(theta) * Around(2.0f * kPi * Fraction(j, columns)) + Vec3(0.0f, std::cos(theta), 0.0f);
}

}  // namespace

bool ProceduralMesh::IsShape(std::string_view shape) {
  static constexpr std::string_view kShapes[] = {"box", "sphere", "capsule", "cylinder", "cone", "torus", "plane"};
  return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

bool ProceduralMesh::IsRound(std::string_view shape) {
  return shape == "sphere" || shape == "capsule" || shape == "cylinder" || shape == "cone" || shape == "torus";
}

int ProceduralMesh::SegmentsAt(int level) { return DetailAt(level).segments; }

int ProceduralMesh::LevelFor(float radius, float tolerance) {
  // A polygon of n sides inside a circle of radius r is off it by at most r (1 - cos(pi / n)).
  for (int level = kDetailLevels - 1; level > 0; --level)
    if (radius * (1.0f - std::cos(kPi / static_cast<float>(SegmentsAt(level)))) <= tolerance) return level;
  return 0;
}

bool ProceduralMesh::Build(std::string_view shape, Vec3 size, MeshData& out, int level) {
  if (shape == "box")
    out = Box(size);
  else if (shape == "sphere")
    out = Sphere(size, level);
  else if (shape == "capsule")
    out = Capsule(size, level);
  else if (shape == "cylinder")
    out = Cylinder(size, level);
  else if (shape == "cone")
    out = Cone(size, level);
  else if (shape == "torus")
    out = Torus(size, level);
  else if (shape == "plane")
    out = Plane(size);
  else
    return false;
  return true;
}

MeshData ProceduralMesh::Box(Vec3 size) {
  MeshBuilder b;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vec3 c = 0.5f * n;
      const uint32_t i = b.Add(c - u - v, n, {0, 0});
      b.Add(c + u - v, n, {1, 0});
      b.Add(c + u + v, n, {1, 1});
      b.Add(c - u + v, n, {0, 1});
      b.Quad(i, i + 1, i + 2, i + 3);
    }
  }
  return b.Scaled(size);
}

MeshData ProceduralMesh::Sphere(Vec3 size, int level) {
  const int segments = DetailAt(level).segments, rings = DetailAt(level).rings;
  MeshBuilder b;
  for (int i = 0; i <= rings; ++i) {
    for (int j = 0; j <= segments; ++j) {
      const Vec3 d = Latitude(i, rings, j, segments);
      b.Add(0.5f * d, d, {Fraction(j, segments), 1.0f - Fraction(i, rings)});
    }
  }
  for (int i = 0; i < rings; ++i) {
    b.Strip(static_cast<uint32_t>(i * (segments + 1)), static_cast<uint32_t>((i + 1) * (segments + 1)), segments + 1);
  }
  return b.Scaled(size);
}

MeshData ProceduralMesh::Capsule(Vec3 size, int level) {
  const int segments = DetailAt(level).segments, capRings = DetailAt(level).capRings;
  // Built at full size: the caps keep their shape however tall the capsule is, so it cannot be scaled.
  const Vec3 semi = glm::max(0.5f * size, Vec3(1e-6f));
  const float r = std::max(std::min({size.x, size.y, size.z}) * 0.5f, 1e-6f);
  const float half = std::max(0.5f * size.y - r, 0.0f);
  MeshBuilder b;
  const int rows = 2 * (capRings + 1);
  for (int row = 0; row < rows; ++row) {
    const bool top = row <= capRings;
    const int i = top ? row : row - 1;  // the band between the caps repeats the equator
    const float centre = top ? half : -half;
    for (int j = 0; j <= segments; ++j) {
      const Vec3 d = Latitude(i, 2 * capRings, j, segments);
      const Vec3 p(semi.x * d.x, centre + r * d.y, semi.z * d.z);
      b.Add(p, glm::normalize(d / Vec3(semi.x, r, semi.z)), {Fraction(j, segments), 0.5f + p.y / (2.0f * semi.y)});
    }
  }
  for (int row = 0; row + 1 < rows; ++row) {
    b.Strip(static_cast<uint32_t>(row * (segments + 1)), static_cast<uint32_t>((row + 1) * (segments + 1)),
            segments + 1);
  }
  return b.Done();
}

MeshData ProceduralMesh::Cylinder(Vec3 size, int level) {
  const int segments = DetailAt(level).segments;
  MeshBuilder b;
  const uint32_t bottom = b.Next();
  for (float y : {-0.5f, 0.5f}) {
    for (int j = 0; j <= segments; ++j) {
      const Vec3 d = Around(2.0f * kPi * Fraction(j, segments));
      b.Add(0.5f * d + Vec3(0, y, 0), d, {Fraction(j, segments), y + 0.5f});
    }
  }
  b.Strip(bottom, bottom + segments + 1, segments + 1);
  b.Disc(0.5f, 1.0f, segments);
  b.Disc(-0.5f, -1.0f, segments);
  return b.Scaled(size);
}

MeshData ProceduralMesh::Cone(Vec3 size, int level) {
  const int segments = DetailAt(level).segments;
  MeshBuilder b;
  // The side's slope: the radius shrinks by 0.5 over the unit height, so normals lean up by 0.5.
  for (int j = 0; j < segments; ++j) {
    const float a0 = 2.0f * kPi * Fraction(j, segments);
    const float a1 = 2.0f * kPi * Fraction(j + 1, segments);
    const float am = 0.5f * (a0 + a1);
    const uint32_t p0 = b.Add(0.5f * Around(a0) - Vec3(0, 0.5f, 0), glm::normalize(Around(a0) + Vec3(0, 0.5f, 0)),
                              {Fraction(j, segments), 0});
    const uint32_t p1 = b.Add(0.5f * Around(a1) - Vec3(0, 0.5f, 0), glm::normalize(Around(a1) + Vec3(0, 0.5f, 0)),
                              {Fraction(j + 1, segments), 0});
    const uint32_t apex = b.Add({0, 0.5f, 0}, glm::normalize(Around(am) + Vec3(0, 0.5f, 0)),
                                {0.5f * (Fraction(j, segments) + Fraction(j + 1, segments)), 1});
    b.Tri(p0, p1, apex);
  }
  b.Disc(-0.5f, -1.0f, segments);
  return b.Scaled(size);
}

MeshData ProceduralMesh::Torus(Vec3 size, int level) {
  const int segments = DetailAt(level).segments, tubeSegments = DetailAt(level).tubeSegments;
  const float r = 0.5f * size.y;
  const float ringX = std::max(0.5f * size.x - r, 0.0f);
  const float ringZ = std::max(0.5f * size.z - r, 0.0f);
  MeshBuilder b;
  for (int i = 0; i <= segments; ++i) {
    const Vec3 d = Around(2.0f * kPi * Fraction(i, segments));
    for (int j = 0; j <= tubeSegments; ++j) {
      const float v = 2.0f * kPi * Fraction(j, tubeSegments);
      const Vec3 n = std::cos(v) * d + Vec3(0, std::sin(v), 0);
      const Vec3 centre(ringX * d.x, 0.0f, ringZ * d.z);
      b.Add(centre + r * n, n, {Fraction(i, segments), Fraction(j, tubeSegments)});
    }
  }
  for (int i = 0; i < segments; ++i) {
    b.Strip(static_cast<uint32_t>(i * (tubeSegments + 1)), static_cast<uint32_t>((i + 1) * (tubeSegments + 1)),
            tubeSegments + 1);
  }
  return b.Done();
}

MeshData ProceduralMesh::Plane(Vec3 size) {
  MeshBuilder b;
  const Vec3 up(0, 1, 0);
  const uint32_t i = b.Add({-0.5f, 0, -0.5f}, up, {0, 0});
  b.Add({0.5f, 0, -0.5f}, up, {1, 0});
  b.Add({0.5f, 0, 0.5f}, up, {1, 1});
  b.Add({-0.5f, 0, 0.5f}, up, {0, 1});
  b.Quad(i, i + 1, i + 2, i + 3);
  return b.Scaled({size.x, 0.0f, size.z});
}

}  // namespace sg
