// The meshes renderers draw and convex MeshColliders hull, by name and size, built once and kept.
//
//   const MeshData* m = MeshLibrary::Get("capsule", {0.5f, 2.0f, 0.5f});
//
// A name is a procedural shape (ProceduralMesh.h says what `size` means for each, and what its levels of
// detail are). Any other name is meant for a mesh file, which is not loaded yet: Get returns null for it.
// NOTE: process-wide and main-thread only, like the type registry; entries are never dropped, so the
// pointers stay valid for the program's life. Each distinct (name, size, level) is one entry: scenes use a
// few.
#pragma once

#include <string_view>

#include "engine/graphics/MeshData.h"

namespace sg {

class MeshLibrary {
 public:
  // Null when `mesh` names no procedural shape. `level` is the level of detail (0 the full shape; shapes
  // without levels give the same mesh at every level).
  static const MeshData* Get(std::string_view mesh, Vec3 size, int level = 0);
  // Number of meshes built so far (for tests of the cache).
  static size_t CachedCount();
};

}  // namespace sg
