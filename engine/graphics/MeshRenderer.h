// A drawn mesh with its materials: a procedural shape (or, later, a mesh file) in the object's own space.
//
// Scene fields:
//   "mesh"       "box", "sphere", "capsule", "cylinder", "cone", "torus", "plane" (ProceduralMesh.h), or a
//                mesh file name for later (drawn as nothing for now)
//   "meshSize"   the shape's bounding box in metres, default [1, 1, 1]
//   "materials"  [{"color": ..., "mainTexture": ...}, ...] (Material.h), default one white material
// Material 0 draws the mesh; every later material draws it again over the one before, blended by its
// texture's alpha (a procedural shape is one piece): so a face texture with a transparent surround can sit
// on a one-shape body, as material 1 over material 0.
#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshData.h"
#include "engine/graphics/Renderer.h"

namespace sg {

class MeshRenderer : public Renderer {
 public:
  std::string mesh = "box";
  Vec3 meshSize{1.0f};
  std::vector<Material> materials{Material{}};

  // The vertex data of `mesh` at `meshSize` (MeshLibrary); null for a name that is not a procedural shape.
  const MeshData* Mesh() const;
  // Material 0, made when the list is empty: "the material" of a one-material renderer.
  Material& MainMaterial();

  void OnCreate() override;

  // "materials" as written in the scene: read into `materials` at creation, then cleared (so copies keep
  // the materials as changed at run time). A bad list is logged and the defaults stay.
  // NOTE: changes to `materials` before the object is first active are replaced by what the scene wrote.
  JsonValue sceneMaterials;

  // The scene fields, for this type and SkinnedMeshRenderer.
  template <class T>
  static void DescribeFields(TypeBuilder<T>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("meshSize", &MeshRenderer::meshSize);
    t.Field("materials", &MeshRenderer::sceneMaterials);
  }
};

}  // namespace sg
