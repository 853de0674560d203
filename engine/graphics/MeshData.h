// Vertex data of one mesh on the CPU, as the renderer uploads it and a convex MeshCollider hulls it.
//
// Positions are in the mesh's own space (metres, before the object's transform). positions, normals and uvs
// have one entry per vertex; every three indices make a triangle.
// NOTE: winding: cross(b - a, c - a) of a triangle points out of the surface. Camera's view matrix mirrors
// z (the engine's forward is +z, OpenGL's eye looks down -z), so on screen front faces turn clockwise:
// cull with glFrontFace(GL_CW).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // unit length
  std::vector<Vec2> uvs;      // texture coordinates, 0..1, v up
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0.0f};  // axis-aligned box around the positions
  Vec3 boundsMax{0.0f};
};

}  // namespace sg
