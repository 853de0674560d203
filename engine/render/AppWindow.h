// The window module's interface: what the app (app/App.cpp) drives of GameWindow, behind virtual calls, so
// that the `seagull` executable links no SDL or GL. This header includes neither: the app includes it
// without linking engine_render, loads the module (libengine_render.so) only when a window is needed
// (app/WindowModule.h) and reaches it through its one C entry point, `SeagullWindowModule`, which returns
// the WindowModuleTable below (engine/render/WindowModuleEntry.cpp implements both).
//
// The methods mean what GameWindow's of the same names mean (engine/render/GameWindow.h): Attach before
// the first frame, PumpEvents false once closed, Paused while unfocused or minimised. The module also
// opens the audio device (openSound below): the sound is only ever played alongside a window.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace sg {

class Engine;
class Haptics;
class Sound;

class AppWindow {
 public:
  virtual ~AppWindow() = default;

  virtual void Attach(Engine& engine) = 0;
  virtual bool PumpEvents() = 0;
  virtual bool Paused() const = 0;
  virtual void WaitForEvent(double seconds) = 0;
  // Whether presenting waits for the display's refresh (so the loop needs no pacing of its own).
  virtual bool HasVsync() const = 0;
  virtual void Present() = 0;
  // False with `error` set when the PNG cannot be written.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) const = 0;
  // The gamepad rumble, the game's haptics while the window lives.
  virtual Haptics& GamepadRumble() = 0;
  // Whether frames draw (on by default). Frames that do not still run every moment, OnGui ones included,
  // so the game plays the same; the picture stays the last drawn one.
  virtual void SetDrawing(bool on) = 0;
  // The page was hidden (true) or shown again: pauses or resumes at once, as for the focus.
  virtual void SetHidden(bool hidden) = 0;
  // In the browser, the fraction of the full resolution drawn from the next PumpEvents on.
  virtual void SetRenderScale(float scale) = 0;
};

// What the module's entry point returns; static in the module, valid while it is loaded.
// NOTE: kVersion changes whenever AppWindow or this table changes shape, so that a module from another
// build is refused with a message instead of being called wrongly.
struct WindowModuleTable {
  static constexpr int kVersion = 4;
  int version = kVersion;
  // Whether a real display answers (Window::DisplayAvailable).
  bool (*displayAvailable)() = nullptr;
  // Null with `error` set when the window or its GL context cannot be made.
  std::unique_ptr<AppWindow> (*open)(const WindowConfig& config, std::string& error) = nullptr;
  // The sound of the game's effects and music in `folder` (engine/render/MixerSound.h); null with `error`
  // set when no audio device opens. Destroy it before the window, which shuts SDL down.
  std::unique_ptr<Sound> (*openSound)(const std::string& folder, std::string& error) = nullptr;
};

// The entry point's name and type, for dlsym.
inline constexpr const char* kWindowModuleEntry = "SeagullWindowModule";
using WindowModuleEntry = const WindowModuleTable* (*)();

}  // namespace sg
