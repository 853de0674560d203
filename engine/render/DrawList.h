// What one frame draws, gathered from the active and persistent scenes by SceneRenderer: the renderers
// that are active and enabled, with their world placement, and the lights and screen effects in force.
//
// Meshes are culled twice (CullVolumes): `meshes` holds those whose world box meets the camera's frustum,
// `casters` the opaque ones whose shadow can fall into the view. Round shapes come at a level of detail
// by their size on screen, in both lists: a shadow lies near its caster and shows about as large (a
// shadow-map texel is a few centimetres, which near the camera is many pixels, so a coarser caster would
// show). A caster smaller than a texel that covers only a pixel or two casts nothing: its shadow would
// not show. The still town is drawn as batches (StaticBatches), listed apart.
// Pointers are valid for the frame they were gathered in.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/render/CullVolumes.h"
#include "engine/render/FrameView.h"

namespace sg {

class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class TextMesh;
struct GpuMesh;
struct Material;
struct MeshData;

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;
  const MeshData* mesh = nullptr;  // level 0 when gathered; at the level of detail of the list it is in
  Mat4 model{1.0f};
  Bounds bounds;             // world box
  bool mirrored = false;     // a negative scale turns the faces inside out
  bool stillKind = false;    // nothing on its object or above may move it (StaticBatches.h)
  float cameraDistance = 0;  // metres, for ordering transparent meshes
  bool shaded = true;        // may show shadows (CullVolumes::Shaded): drawn with the shadow lookup

  const std::vector<Material>& Materials() const;  // never empty
  // Material 0 lets the background through: drawn blended, after the opaque meshes, casting no shadow.
  bool SeeThrough() const;
  // A material gives off light of its own, which the batches' baked vertices do not carry.
  bool Glows() const;
  // The radius that a round shape's segments go around, in metres (0 for other shapes).
  float RoundRadius() const;
};

// A batch of the still town to draw this frame (StaticBatches), in world space: the ranges of its index
// buffer to draw, one draw call for them all.
struct BatchDraw {
  const GpuMesh* mesh = nullptr;
  uint64_t bake = 0;  // a number of its own for each bake of a batch: the same number, the same mesh
  const std::vector<int>* counts = nullptr;           // indices in each range
  const std::vector<const void*>* offsets = nullptr;  // byte offset of each range in the index buffer
  int triangles = 0;
  const std::string* texture = nullptr;  // the members' main texture; empty for none
  int layer = 0;                         // the members' material index: 0 the base, later ones overlays
  float cameraDistance = 0.0f;           // metres to the middle of its nearest member drawn
  bool shaded = true;                    // its ranges may show shadows (CullVolumes::Shaded)
};

struct DrawList {
  static constexpr float kDetailTolerance = 0.5f;  // pixels a round outline may stray on screen

  std::vector<MeshDraw> meshes;
  std::vector<MeshDraw> casters;
  std::vector<BatchDraw> batches;       // seen by the camera
  std::vector<BatchDraw> batchCasters;  // casting into the view
  std::vector<BatchDraw> stillCasters;  // the bases' members anywhere in the shadow map (ShadowMap::KeepStill)
  std::vector<const LineRenderer*> lines;
  std::vector<const TextMesh*> texts;
  std::vector<const ParticleSystem*> particles;
  const Light* sun = nullptr;  // the first directional light
  std::vector<const Light*> pointLights;
  const PostProcessVolume* volume = nullptr;  // the first enabled one
  int gathered = 0;                           // mesh renderers found, before culling and batching

  void Clear();
  // Gathers the frame's drawables (the meshes not yet culled); `cameraPosition` orders meshes for blending.
  void Collect(Engine& engine, Vec3 cameraPosition);
  // The gathered meshes not yet culled, which StaticBatches thins out.
  std::vector<MeshDraw>& Gathered() { return all_; }
  // Fills `meshes` from the gathered meshes; the lowest point of their boxes (very high for none).
  float CullView(const CullVolumes& volumes);
  // Fills `casters` from the gathered meshes (after CullVolumes::SeeDownTo).
  void CullCasters(const CullVolumes& volumes);

 private:
  std::vector<MeshDraw> all_;
};

}  // namespace sg
