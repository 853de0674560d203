// What one frame draws, gathered from the active and persistent scenes by SceneRenderer: the renderers
// that are active and enabled, with their world placement, and the lights and screen effects in force.
// Pointers are valid for the frame they were gathered in.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class TextMesh;
struct MeshData;

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;
  const MeshData* mesh = nullptr;
  Mat4 model{1.0f};
  bool mirrored = false;     // a negative scale turns the faces inside out
  float cameraDistance = 0;  // metres, for ordering transparent meshes
};

struct DrawList {
  std::vector<MeshDraw> meshes;
  std::vector<const LineRenderer*> lines;
  std::vector<const TextMesh*> texts;
  std::vector<const ParticleSystem*> particles;
  const Light* sun = nullptr;  // the first directional light
  std::vector<const Light*> pointLights;
  const PostProcessVolume* volume = nullptr;  // the first enabled one

  void Clear();
  // Gathers the frame's drawables; `cameraPosition` orders meshes for blending.
  void Collect(Engine& engine, Vec3 cameraPosition);
};

}  // namespace sg
