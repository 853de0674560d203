#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <SDL.h>

#include <stb/stb_image_write.h>
#include "engine/render/Gl.h"

namespace sg {

namespace {

bool RealDriver(const char* name) {
  return name && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0;
}

void AskForCoreContext() {
#if defined(SEAGULL_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// NOTE: Mesa's drivers leave allocations behind when EGL unloads them at shutdown; once the driver is
// gone nothing points at them, and leak checkers (the sanitizer build's) report them as the program's
// leaks. One more reference to every loaded DRI driver keeps it, and what it allocated, until the process
// ends, which is when the memory goes back anyway.
void KeepGlDriversLoaded() {
#if !defined(__EMSCRIPTEN__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos && name.ends_with("_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// The size to create the window at: the configured one, fitted to the primary screen's usable area (where
// a centred window opens) or, offscreen, to kMaxOffscreenSide. The window's borders are not known before it
// exists; GameWindow takes them off once it does.
Window::Size CreationSize(const WindowConfig& config) {
  Window::Size bound{Window::kMaxOffscreenSide, Window::kMaxOffscreenSide};
  SDL_Rect usable;
  if (!config.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    bound = {usable.w, usable.h};
  return Window::FitSize({config.width, config.height}, bound);
}

}  // namespace

Window::Size Window::FitSize(Size wanted, Size usable) {
  if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
  const double scale = std::min(static_cast<double>(usable.width) / std::max(wanted.width, 1),
                                static_cast<double>(usable.height) / std::max(wanted.height, 1));
  return {std::max(1, static_cast<int>(wanted.width * scale)), std::max(1, static_cast<int>(wanted.height * scale))};
}

Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0.0f, 0.0f, 0.0f, 1.0f};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Window::DisplayAvailable() {
  const char* driver = nullptr;
#if defined(__linux__)
  // NOTE: a probe that reaches Wayland without a Wayland display makes its library print an error line of
  // its own, so only the display server the environment names is asked; a Linux desktop always names one.
  const bool x11 = std::getenv("DISPLAY") != nullptr, wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!std::getenv("SDL_VIDEODRIVER")) {
    if (!x11 && !wayland) return false;
    if (x11 != wayland) driver = x11 ? "x11" : "wayland";
  }
#endif
  if (SDL_VideoInit(driver) != 0) return false;
  const bool real = RealDriver(SDL_GetCurrentVideoDriver());
  SDL_VideoQuit();
  return real;
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  // NOTE: over the environment too: a hidden window of a display server may have no back buffer to read.
  if (config.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A phone game's finger is the mouse: no synthetic mouse from touches, handled as touches instead.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  AskForCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
  w->offscreen_ = config.offscreen;
  const Size size = CreationSize(config);
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
#if defined(SEAGULL_GLES)
  if (!w->context_) {
    error = std::string("no WebGL 2 context: ") + SDL_GetError();
    return nullptr;
  }
  // The browser's animation frames pace the page's loop.
  w->vsync_ = true;
  w->FitCanvas();
#else
  if (!w->context_ || epoxy_gl_version() < 33) {
    error = std::string("no OpenGL 3.3 core context: ") + (w->context_ ? "the driver is older" : SDL_GetError());
    return nullptr;
  }
  KeepGlDriversLoaded();
  // Adaptive sync first, then plain; under Xvfb and the offscreen driver neither is supported.
  w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
#endif
  if (config.fullscreen) w->SetFullscreen(true);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
#if defined(__EMSCRIPTEN__)
  // NOTE: SDL's answer here is its window size times its own pixel ratio, not the canvas FitCanvas sized.
  emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
  SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

Vec2 Window::WindowSize() const {
#if defined(__EMSCRIPTEN__)
  // The points SDL's mouse and finger positions count in: the canvas's laid-out size.
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  return Vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
#else
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
#endif
}

bool Window::FitCanvas(float renderScale) {
#if defined(__EMSCRIPTEN__)
  // The page lays the canvas out (CSS); its backing store follows at the device's pixel ratio, capped.
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(kMaxPixelRatio)) *
                       std::clamp(static_cast<double>(renderScale), 0.05, 1.0);
  const int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
  const int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
  int now[2] = {0, 0};
  emscripten_get_canvas_element_size("#canvas", &now[0], &now[1]);
  if (now[0] == width && now[1] == height) return false;
  emscripten_set_canvas_element_size("#canvas", width, height);
  return true;
#else
  (void)renderScale;
  return false;
#endif
}

void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  // NOTE: the offscreen driver's swap shows nothing and so waits for nothing: without this, frames pile up
  // unrasterised in the driver and a loop timing them measures only the queueing.
  if (offscreen_) glFinish();
}

Pixels Window::ReadPixels() const {
  const Vec2 size = DrawableSize();
  Pixels p;
  p.width = static_cast<int>(size.x);
  p.height = static_cast<int>(size.y);
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
  const Pixels p = ReadPixels();
  const size_t stride = static_cast<size_t>(p.width) * 4;
  // GL's rows run bottom first, a PNG's top first.
  std::vector<uint8_t> flipped(p.rgba.size());
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(p.height - 1 - y) * stride], &p.rgba[y * stride], stride);
  for (size_t a = 3; a < flipped.size(); a += 4) flipped[a] = 255;
  if (p.width <= 0 || p.height <= 0 ||
      !stbi_write_png(path.c_str(), p.width, p.height, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot write the screenshot \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace sg
