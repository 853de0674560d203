// The game on a desktop: the window, its input, the gamepad rumble and the renderer, tied to one engine.
// The app's loop, the screenshot option, the render tests and benchmarks use this; nothing outside
// engine/render includes SDL or GL.
//
//   auto window = GameWindow::Open(config, error);   // before the engine: its haptics outlive it
//   window->Attach(engine);
//   while (window->PumpEvents()) { if (!window->Paused()) { engine.RunFrame(dt); window->Present(); } }
//
// Window habits: losing the focus or being minimised or hidden pauses the app (Engine::SetPaused(true), which
// commits the save) and draws the paused picture once, as no frames run while paused (the game's pause
// moments put up its notice); getting both back resumes it; F11 toggles fullscreen; Esc (and a phone's
// back button) is the engine's Key::Back; closing the window (or a quit request) makes PumpEvents return
// false, and the caller commits the save and quits. The engine's screenSize follows the window's drawable
// size in pixels. An offscreen window gets no focus events and so never pauses by itself.
// The window opens at the configured size when that fits the screen's usable area (without task bars and
// the like), else at the largest size of the same shape that does, centred there (Window::FitSize).
#pragma once

#include <memory>
#include <string>

#include "engine/render/GamepadHaptics.h"
#include "engine/render/RenderChoices.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"
#include "engine/scene_io/ContentDir.h"

namespace sg {

class Engine;
class SceneRenderer;

class GameWindow : public InputBackend {
 public:
  // Null with `error` set when the window or its GL context cannot be made. Textures come from
  // `textureFolder` (<name>.png).
  static std::unique_ptr<GameWindow> Open(const WindowConfig& config, std::string& error,
                                          const std::string& textureFolder = ContentDir() + "/textures");
  // Whether a real display answers (Window::DisplayAvailable).
  static bool DisplayAvailable() { return Window::DisplayAvailable(); }
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Draws the engine's frames here and feeds it this window's input and size. The engine must run no
  // frame after this window is gone.
  void Attach(Engine& engine);
  // Handles every waiting event. False once the window has been closed.
  bool PumpEvents();
  // One event, as PumpEvents handles it (tests feed made-up events here).
  void HandleEvent(const SDL_Event& event);
  // Sleeps until an event arrives or `seconds` pass: for waiting while paused.
  void WaitForEvent(double seconds);
  bool Paused() const { return paused_; }
  // A page the browser hides (another tab, the phone's home screen) runs no animation frames, so no
  // events reach PumpEvents until it is shown again: the page tells the window at once, which pauses
  // (committing the save) or resumes as for the focus.
  void SetHidden(bool hidden);
  // Whether the engine's frames draw here (on by default). A frame that does not still runs its OnGui
  // moments, so the game plays the same; the window keeps the last picture drawn.
  void SetDrawing(bool on) { drawing_ = on; }
  // In the browser, the fraction of the full resolution the canvas is drawn at from the next PumpEvents on
  // (Window::FitCanvas); the engine's screenSize follows. Nothing changes on the desktop.
  void SetRenderScale(float scale) { renderScale_ = scale; }
  bool CloseRequested() const { return closeRequested_; }

  // Draws the attached engine's view now, outside a frame (the engine's renderer does this at step 8).
  void Draw();
  void Present() { window_->Present(); }
  bool SaveScreenshot(const std::string& path, std::string& error) const {
    return window_->SaveScreenshot(path, error);
  }
  Pixels ReadPixels() const { return window_->ReadPixels(); }

  // What the last drawn frame cost (SceneRenderer::Stats); with pass timing on, each pass is timed.
  const RenderStats& Stats() const;
  void SetPassTiming(bool on);
  // How the renderer draws (RenderChoices), from the next frame on.
  void SetChoices(const RenderChoices& choices);
  const RenderChoices& Choices() const;

  Window& NativeWindow() { return *window_; }
  GamepadHaptics& GamepadRumble() { return haptics_; }

  // The engine's input: the window's (SdlInput) with Key::Back added.
  void Poll(InputState& state) override;

 private:
  GameWindow() = default;
  void FitToScreen();
  bool HandleBackKey(const SDL_Event& event);
  void HandleWindowEvent(uint8_t event);
  void UpdatePause();
  void UpdateSize();

  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  SdlInput input_;
  GamepadHaptics haptics_;
  Engine* engine_ = nullptr;
  bool focused_ = true, minimized_ = false, hidden_ = false, paused_ = false;
  bool drawing_ = true;
  float renderScale_ = 1.0f;
  bool closeRequested_ = false;
  bool backHeld_ = false, backPressed_ = false, backReleased_ = false;  // since the last poll
};

}  // namespace sg
