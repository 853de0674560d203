// The screen effects of a PostProcessVolume. With depth of field the view is drawn into a texture of its
// own, then copied to the window with the blur and the vignette. The blur is worked out at a quarter of
// the size (a copy, then four taps of it as far apart as each texel's circle of confusion, with the
// weight it is mixed in by), so the full-size pass reads only the view and the blur. The view itself is
// drawn at kViewScale of the screen's size and filtered up by that pass: a frame with depth of field is
// mostly blurred, and a software rasteriser's frame goes by its pixels. Depth of field is left out while
// it would blur even the farthest background by less than half a pixel (kMinBlurScale), and a vignette
// alone is blended straight over the window's view: a software rasteriser pays for every full-screen
// copy. Valid while the GL context lives.
#pragma once

#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/render/ShaderProgram.h"

namespace sg {

struct PostSettings {
  bool depthOfField = false;
  float focusDistance = 10.0f;  // metres
  float aperture = 5.6f;        // f-number
  float focalLength = 50.0f;    // millimetres
  float vignetteSmoothness = 0.0f;
  float vignetteIntensity = 0.0f;
  Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
  float nearPlane = 0.3f, farPlane = 1000.0f;  // the camera's, to read depths back as distances
};

class PostProcess {
 public:
  static constexpr float kSensorHeight = 0.024f;  // metres: a full-frame camera's, as lenses are quoted for
  static constexpr float kMaxBlurPixels = 16.0f;  // at 960 pixels of height; scales with the screen
  static constexpr float kMinBlurScale = 0.5f;    // pixels of blur at infinity
  static constexpr float kViewScale = 0.75f;      // of the screen's width and height, the view's texture

  PostProcess();
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  // Blur in pixels per unit of |distance - focus| / distance, for a screen `screenHeight` pixels high:
  // the blur of the background at infinity.
  static float BlurScale(const PostSettings& settings, float screenHeight);
  // Whether depth of field is on and would show, so that the view must be drawn into Begin's target.
  static bool NeedsViewTexture(const PostSettings& settings, float screenHeight);

  // Binds the view's own framebuffer for a screen of this size (made or resized as needed) with its
  // viewport, kViewScale of the screen.
  void Begin(Vec2 screen);
  // Draws the view with the effects into the window's framebuffer (after Begin, so only when the settings
  // need the view's texture).
  void Finish(const PostSettings& settings);
  // Blends the vignette over what the window's framebuffer holds (no-op without one).
  void DrawVignette(const PostSettings& settings, Vec2 screen);

 private:
  struct Target {
    unsigned framebuffer = 0, color = 0, depth = 0;
  };
  void Resize(int width, int height);
  void Release();
  // The quarter-size copy of the view, then its blur.
  void DrawBlur(const PostSettings& settings);
  // The circle-of-confusion uniforms (kCocPrelude) of a program in use.
  void SetCoc(ShaderProgram& program, const PostSettings& settings) const;

  int width_ = 0, height_ = 0;          // the screen's
  int viewWidth_ = 0, viewHeight_ = 0;  // the view's texture
  Target view_, blur_, spread_;
  unsigned emptyVertexArray_ = 0;
  std::unique_ptr<ShaderProgram> blurProgram_, spreadProgram_, postProgram_, postVignetteProgram_, vignetteProgram_;
};

}  // namespace sg
