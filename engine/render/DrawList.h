// What one frame draws, gathered from the active and persistent scenes by SceneRenderer: the renderers
// that are active and enabled, with their world placement, and the lights and screen effects in force.
//
// Meshes are culled twice: `meshes` holds those whose world box meets the camera's frustum, `casters` the
// opaque ones whose shadow can fall into the view (inside the sun's map, and swept along the light down
// to the lowest mesh of the scene, meeting the view nearer than the shadows reach). Round shapes come at
// a level of detail by their size on screen, in both lists: a shadow lies near its caster and shows about
// as large (a shadow-map texel is a few centimetres, which near the camera is many pixels, so a coarser
// caster would show). A caster smaller than a texel that covers only a pixel or two casts nothing: its
// shadow would not show.
// Pointers are valid for the frame they were gathered in.
#pragma once

#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/render/FrameView.h"

namespace sg {

class Engine;
class Frustum;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class TextMesh;
struct Material;
struct MeshData;

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;
  const MeshData* mesh = nullptr;  // at the level of detail of the list it is in
  Mat4 model{1.0f};
  Bounds bounds;             // world box
  bool mirrored = false;     // a negative scale turns the faces inside out
  float cameraDistance = 0;  // metres, for ordering transparent meshes

  const std::vector<Material>& Materials() const;  // never empty
  // Material 0 lets the background through: drawn blended, after the opaque meshes, casting no shadow.
  bool SeeThrough() const;
};

// What the sun's shadow map covers this frame (MeshPass::FitShadows).
struct ShadowView {
  bool on = false;
  Mat4 lightViewProjection{1.0f};
  float texelWorldSize = 0.1f;  // metres a texel
  float distance = 60.0f;       // shadows end this far along the view (metres)
};

struct DrawList {
  static constexpr float kDetailTolerance = 0.5f;  // pixels a round outline may stray on screen
  static constexpr float kMinCasterPixels = 2.0f;  // on screen, for a caster smaller than a texel

  std::vector<MeshDraw> meshes;
  std::vector<MeshDraw> casters;
  std::vector<const LineRenderer*> lines;
  std::vector<const TextMesh*> texts;
  std::vector<const ParticleSystem*> particles;
  const Light* sun = nullptr;  // the first directional light
  std::vector<const Light*> pointLights;
  const PostProcessVolume* volume = nullptr;  // the first enabled one
  int gathered = 0;  // mesh renderers found, before culling

  void Clear();
  // Gathers the frame's drawables (the meshes not yet culled); `cameraPosition` orders meshes for blending.
  void Collect(Engine& engine, Vec3 cameraPosition);
  // Fills `meshes` and `casters` from what Collect gathered, for the view with its sun (towardSun) and
  // shadow map.
  void Cull(const FrameView& view, const ShadowView& shadow);

 private:
  // Whether the draw's shadow can fall into the view: `light` is the map's volume, `shaded` the view as
  // far as shadows reach, `lowest` the lowest point of any mesh.
  static bool CastsIntoView(const MeshDraw& draw, const FrameView& view, const ShadowView& shadow,
                            const Frustum& light, const Frustum& shaded, float lowest);

  std::vector<MeshDraw> all_;  // every mesh gathered, before culling
};

}  // namespace sg
