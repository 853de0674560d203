/*
 * Builds procedural meshes on first request and hands out the same one afterwards, from a cache
 * keyed by name, size and level.
 */
#include "engine/graphics/MeshLibrary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/graphics/ProceduralMesh.h"

namespace sg {
namespace {

using Key = std::tuple<std::string, float, float, float, int>;

// Sizes compare exactly, so 1.0 and 1.001 are separate entries; a size animated every frame would
// add one each time.
std::map<Key, std::unique_ptr<MeshData>, std::less<>>& Cache() {
  static std::map<Key, std::unique_ptr<MeshData>, std::less<>> cache;
  return cache;
}

}  // namespace

const MeshData* MeshLibrary::Get(std::string_view mesh, Vec3 size, int level) {
  if (!ProceduralMesh::IsShape(mesh)) return nullptr;
  // Normalised before the key is made: a box asked for at levels 0 and 3 shares one entry.
  level = ProceduralMesh::IsRound(mesh) ? std::clamp(level, 0, ProceduralMesh::kDetailLevels - 1) : 0;
  auto& cache = Cache();
  Key key{std::string(mesh), size.x, size.y, size.z, level};
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto data = std::make_unique<MeshData>();
    ProceduralMesh::Build(mesh, size, *data, level);
    it = cache.emplace(std::move(key), std::move(data)).first;
  }
  return it->second.get();
}

size_t MeshLibrary::CachedCount() { return Cache().size(); }

}  // namespace sg
