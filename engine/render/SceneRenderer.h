// Draws one frame of an engine into the current GL context: the main camera's view of the active and
// persistent scenes (sky, shadowed lit meshes, 3D text, lines, particles), the first post-processing
// volume's effects, then the user interface on top. With no main camera only the UI shows, over a dark
// background. It reads the components and changes nothing in the engine.
//
// Light: the first directional Light is the sun (its colour x intensity) and casts the shadows; up to four
// point lights nearest the camera add theirs. The sky, the ambient light and the fog's colour follow the
// main camera's backgroundColor, so a night scene's dark sky darkens its shadows too.
//
// What a software rasteriser is spared: meshes and shadow casters out of view (DrawList, CullVolumes),
// detail round shapes do not show (ProceduralMesh's levels), a draw per renderer of the still town
// (StaticBatches), shadow-map texels nothing in view reads and the still town's shadow depth while the map
// stays put (ShadowMap), depth of field at full size (PostProcess), the discarding shader for textures with
// nothing to cut (TextureCache) and the instructions of looks a batch does not have (UnlitPrograms).
// Valid while the GL context lives; textures come from `textureFolder`, text from the font file.
#pragma once

#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderChoices.h"
#include "engine/render/RenderStats.h"

namespace sg {

class Camera;
class Engine;
class EffectPass;
class Font;
class MeshPass;
class StaticBatches;
class TextureCache;
class UiPass;
class UnlitPrograms;

class SceneRenderer {
 public:
  static constexpr float kSunStrength = 0.75f;
  static constexpr float kFogDensity = 1.0f / 180.0f;  // squared exponential: 63% fog at 180 m

  SceneRenderer(const std::string& textureFolder, const std::string& fontFile);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the window's framebuffer, `screen` pixels large (the engine's screenSize).
  void Draw(Engine& engine, Vec2 screen);

  // What the last Draw cost. With pass timing on, every pass is waited for and timed (slower frames).
  const RenderStats& Stats() const { return stats_; }
  void SetPassTiming(bool on) { passTiming_ = on; }
  // From the next Draw on.
  void SetChoices(const RenderChoices& choices) { choices_ = choices; }
  const RenderChoices& Choices() const { return choices_; }

 private:
  // Waits for the GL to finish what was sent so far when timing, and adds the time since the last lap.
  void Lap(double& ms);
  // Gathers, batches and culls what the view draws (its lights added to `view`).
  void PrepareWorld(Engine& engine, FrameView& view);
  void DrawWorld(Engine& engine, const Camera& camera, Vec2 screen);
  static FrameView ViewOf(const Camera& camera, Vec2 screen);
  void AddLights(FrameView& view) const;
  PostSettings PostOf(const FrameView& view) const;

  RenderChoices choices_;  // before the passes that keep a reference to it
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<UnlitPrograms> unlit_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<EffectPass> effects_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<PostProcess> post_;
  std::unique_ptr<StaticBatches> batches_;
  DrawList list_;
  RenderStats stats_;
  bool passTiming_ = false;
  double lapStart_ = 0.0;  // seconds
};

}  // namespace sg
