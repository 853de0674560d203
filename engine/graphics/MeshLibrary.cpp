#include "engine/graphics/MeshLibrary.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/graphics/ProceduralMesh.h"

namespace sg {
namespace {

using Key = std::tuple<std::string, float, float, float>;

std::map<Key, std::unique_ptr<MeshData>, std::less<>>& Cache() {
  static std::map<Key, std::unique_ptr<MeshData>, std::less<>> cache;
  return cache;
}

}  // namespace

const MeshData* MeshLibrary::Get(std::string_view mesh, Vec3 size) {
  if (!ProceduralMesh::IsShape(mesh)) return nullptr;
  auto& cache = Cache();
  Key key{std::string(mesh), size.x, size.y, size.z};
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto data = std::make_unique<MeshData>();
    ProceduralMesh::Build(mesh, size, *data);
    it = cache.emplace(std::move(key), std::move(data)).first;
  }
  return it->second.get();
}

size_t MeshLibrary::CachedCount() { return Cache().size(); }

}  // namespace sg
