/*
 * Resolves a renderer's mesh name and size through the shared MeshLibrary, and turns the scene's
 * material JSON into the material list once, at creation.
 */
#include "engine/graphics/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/ProceduralMesh.h"

namespace sg {

SG_REGISTER_COMPONENT(MeshRenderer, t) { MeshRenderer::DescribeFields(t); }

const MeshData* MeshRenderer::Mesh() const { return MeshLibrary::Get(mesh, meshSize); }

Material& MeshRenderer::MainMaterial() {
  // The list can be empty when the scene or code made it so. The returned reference points into
  // the vector, so growing the list may invalidate it.
  if (materials.empty()) materials.emplace_back();
  return materials[0];
}

void MeshRenderer::OnCreate() {
  const std::string where = Type().name + " on \"" + Object().name + "\"";
  if (!sceneMaterials->is_null()) {
    std::string error;
    if (!ParseMaterialList(sceneMaterials, materials, error)) Log::Error(where + ": materials: " + error);
    sceneMaterials = JsonValue();
  }
  if (!ProceduralMesh::IsShape(mesh)) {
    Log::Warning(where + ": mesh \"" + mesh + "\" is not a procedural shape (mesh files are not loaded yet)");
  }
}

}  // namespace sg
