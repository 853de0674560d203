// The window and its GL context (SDL2): on the desktop an OpenGL 3.3 core context (through libepoxy), in the
// browser the page's canvas (id "canvas") with a WebGL 2 context. Opening, sizes, fullscreen, presenting, and
// reading the drawn picture back for screenshots. In the browser the page sizes the canvas (CSS) and
// FitCanvas gives it pixels to match.
//
// One Window at a time per process: it initialises SDL's video and game-controller subsystems and shuts
// SDL down when destroyed. GL calls are valid on the thread that opened it while it lives. The GL driver,
// once loaded, stays loaded until the process ends (Window.cpp says why).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

struct SDL_Window;

namespace sg {

struct WindowConfig {
  int width = 540;  // window size in points; the drawable may have more pixels on a high-density screen
  int height = 960;
  bool fullscreen = false;
  // SDL's offscreen driver (EGL, no display needed) with the window hidden, whatever SDL_VIDEODRIVER says:
  // screenshots, tests, benchmarks.
  bool offscreen = false;
  std::string title = "Seagull Days";
};

// A picture read back from the window: rows bottom first (as GL gives them), 4 bytes RGBA per pixel.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y), origin bottom-left; opaque black outside the picture.
  Color At(int x, int y) const;
};

class Window {
 public:
  struct Size {
    int width = 0, height = 0;
  };
  // The largest picture an offscreen window draws: it has no screen to fit, but a settings file may ask for
  // any size, and a picture this big already takes a few hundred megabytes of GL buffers.
  static constexpr int kMaxOffscreenSide = 4096;
  // In the browser, drawable pixels per CSS pixel at most: a phone's 3x or more costs more than twice the
  // fill of 2x for a picture few can tell apart.
  static constexpr float kMaxPixelRatio = 2.0f;

  // Null with `error` set when SDL, the window or a GL 3.3 core context cannot be had. A window bigger than
  // the usable area of the screen it opens on (of kMaxOffscreenSide square, offscreen) opens at the largest
  // size of its shape that fits (FitSize): SDL refuses windows beyond its own limit outright.
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  // `wanted` when it fits in `usable`, else the largest size of wanted's shape that does (at least 1 x 1).
  static Size FitSize(Size wanted, Size usable);
  // Whether a real display answers: false when no display server is named in the environment, or when
  // SDL would only get its offscreen or dummy driver. Makes no window.
  static bool DisplayAvailable();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Vec2 DrawableSize() const;  // pixels, what GL draws into
  Vec2 WindowSize() const;    // points, what mouse coordinates count in
  // In the browser: sizes the canvas's drawable to its laid-out size times the device's pixel ratio (at most
  // kMaxPixelRatio) times `renderScale` (0..1, a slow phone's lower resolution: app/AdaptiveResolution.h;
  // the page stretches the picture back over the laid-out size); true when that changed it. On the desktop
  // nothing to do: false.
  bool FitCanvas(float renderScale = 1.0f);
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  // Whether presenting waits for the display's refresh (so the loop needs no pacing of its own).
  bool HasVsync() const { return vsync_; }
  // Shows the frame; offscreen, waits until it is drawn (as a display's swap would).
  void Present();

  // The back buffer as drawn so far this frame: call after drawing and before Present.
  Pixels ReadPixels() const;
  // Writes ReadPixels() as a PNG, top row first. False with `error` set when the file cannot be written.
  bool SaveScreenshot(const std::string& path, std::string& error) const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool offscreen_ = false;
};

}  // namespace sg
