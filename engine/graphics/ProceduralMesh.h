// The built-in shapes every model of the game is made of: box, sphere, capsule, cylinder, cone, torus,
// plane, built as MeshData. Renderers and colliders take them through MeshLibrary, which caches them.
//
// Every shape is centred on its own origin and sized by `size`, the extent of its bounding box along x, y
// and z (metres, each ≥ 0); y is the shape's axis:
//   box       the box itself
//   sphere    an ellipsoid of diameters size.x, size.y, size.z (a ball when they are equal)
//   capsule   a cylinder of diameters size.x, size.z capped by half-ellipsoids of height
//             r = min(size.x, size.y, size.z) / 2; total height size.y
//   cylinder  diameters size.x, size.z, height size.y, with caps
//   cone      base of diameters size.x, size.z at y = -size.y / 2, apex at +size.y / 2, with a base cap
//   torus     a ring in the xz plane: the tube's diameter is size.y, the outer diameters size.x, size.z
//             (normals are exact when size.x == size.z)
//   plane     a single-sided quad of size.x by size.z in the xz plane facing +y (size.y is ignored)
// Each is one piece, drawn with one material. Unit size (1, 1, 1) fits the unit cube.
//
// Levels of detail: the round shapes (sphere, capsule, cylinder, cone, torus) come in kDetailLevels
// levels, 0 the full shape (24 segments around its axis) and each later one coarser (16, 12, 8, 6), rings
// and tube segments in proportion. The box and the plane are the same at every level. The renderer picks
// a level by the shape's size on screen (LevelFor); colliders hull level 0.
#pragma once

#include <string_view>

#include "engine/graphics/MeshData.h"

namespace sg {

class ProceduralMesh {
 public:
  static constexpr int kDetailLevels = 5;

  // False when `shape` is not one of the names above (then `out` is unchanged). `level` is clamped to
  // 0..kDetailLevels - 1.
  static bool Build(std::string_view shape, Vec3 size, MeshData& out, int level = 0);
  static bool IsShape(std::string_view shape);
  // Whether the shape has levels of detail (the round ones).
  static bool IsRound(std::string_view shape);
  // Segments around the axis at a level.
  static int SegmentsAt(int level);
  // The coarsest level whose outline strays by at most `tolerance` from the round outline of a shape
  // `radius` large, both in the same unit (pixels on screen, texels of a shadow map).
  static int LevelFor(float radius, float tolerance = 0.5f);

  static MeshData Box(Vec3 size);
  static MeshData Sphere(Vec3 size, int level = 0);
  static MeshData Capsule(Vec3 size, int level = 0);
  static MeshData Cylinder(Vec3 size, int level = 0);
  static MeshData Cone(Vec3 size, int level = 0);
  static MeshData Torus(Vec3 size, int level = 0);
  static MeshData Plane(Vec3 size);
};

}  // namespace sg
