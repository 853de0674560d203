// A MeshData made ready for the lit program's flat faces, as indexed triangles: every triangle's last
// vertex (GL's provoking vertex, whose `flat` outputs the whole face takes) holds the face's own normal,
// and no vertex is the last of two triangles. So corners are shared wherever the face normals allow,
// and a closed round shape keeps about one vertex a triangle instead of three (the de-indexed copy
// that flat shading would otherwise need): a software rasteriser shades each vertex once.
//
// Only the last vertex's normal is meaningful; the other corners keep whatever normal their vertex has.
// The lit program therefore takes everything that follows the face (light, the shadow lookup's offset)
// from flat outputs. Positions, uvs and the triangles' winding are the mesh's own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/MeshData.h"

namespace sg {

struct FlatVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

struct FlatMesh {
  std::vector<FlatVertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle; the third is the face's provoking vertex

  static FlatMesh From(const MeshData& mesh);
};

}  // namespace sg
