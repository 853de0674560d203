/*
 * Joins an SDL window, its input, gamepad rumble and the scene renderer to one engine. PumpEvents
 * drains SDL's queue through HandleEvent, which keeps quit, window, fullscreen and back-key events
 * here and passes the others to input_. The focus, minimised and hidden flags all meet in
 * UpdatePause, which alone changes paused_ and tells the engine. Back-key changes are gathered
 * between polls, and Poll hands them over once.
 */
#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace sg {

std::unique_ptr<GameWindow> GameWindow::Open(const WindowConfig& config, std::string& error,
                                             const std::string& textureFolder) {
  std::unique_ptr<GameWindow> g(new GameWindow());
  g->window_ = Window::Open(config, error);
  if (!g->window_) return nullptr;
#if !defined(__EMSCRIPTEN__)
  if (!config.offscreen && !config.fullscreen) g->FitToScreen();
#endif
  // Made after the window, whose GL context the renderer needs.
  g->renderer_ = std::make_unique<SceneRenderer>(textureFolder, SEAGULL_FONT_FILE);
  g->input_.SetGeometry(g->window_->WindowSize(), g->window_->DrawableSize());
  return g;
}

GameWindow::~GameWindow() {
  // GL objects and gamepads go before the context and SDL do.
  renderer_.reset();
  haptics_.CloseAll();
}

// NOTE: the window is the current GL context's; SDL knows its display, its usable area and, once the
// window manager has framed it, its decorations (assumed a title bar's height until then).
void GameWindow::FitToScreen() {
  constexpr int kTitleBarGuess = 32;
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  SDL_Rect usable;
  if (!w || SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = kTitleBarGuess;
  Window::Size wanted;
  SDL_GetWindowSize(w, &wanted.width, &wanted.height);
  // The frame's borders come off the usable area first: 1920x1040 with a 32 pixel title bar leaves
  // 1920x1008 for the content.
  const Window::Size fit = Window::FitSize(wanted, {usable.w - left - right, usable.h - top - bottom});
  if (fit.width == wanted.width && fit.height == wanted.height) return;
  SDL_SetWindowSize(w, fit.width, fit.height);
  // Centres within what the frame leaves: for a height of 900 in that 1008, y is 32 + 54 = 86
  // below the usable top.
  SDL_SetWindowPosition(w, usable.x + left + (usable.w - left - right - fit.width) / 2,
                        usable.y + top + (usable.h - top - bottom - fit.height) / 2);
}

// The engine keeps this pointer and a callback that captures it, so this object must not be moved
// or destroyed while the engine still runs frames.
void GameWindow::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetInputBackend(this);
  engine.SetRenderer([this](Engine& e) {
    if (drawing_) renderer_->Draw(e, e.screenSize);
  });
  // Needs engine_ set, and gives the engine its screenSize before the first frame.
  UpdateSize();
}

void GameWindow::Draw() {
  if (engine_) renderer_->Draw(*engine_, engine_->screenSize);
}

const RenderStats& GameWindow::Stats() const { return renderer_->Stats(); }

void GameWindow::SetPassTiming(bool on) { renderer_->SetPassTiming(on); }

void GameWindow::SetChoices(const RenderChoices& choices) { renderer_->SetChoices(choices); }

const RenderChoices& GameWindow::Choices() const { return renderer_->Choices(); }

void GameWindow::UpdateSize() {
  const Vec2 drawable = window_->DrawableSize();
  input_.SetGeometry(window_->WindowSize(), drawable);
  // A minimised window may report no area; the camera needs one, so the last size stays.
  if (engine_ && drawable.x >= 1.0f && drawable.y >= 1.0f) engine_->screenSize = drawable;
}

void GameWindow::UpdatePause() {
  const bool pause = !focused_ || minimized_ || hidden_;
  // Events often leave the answer unchanged; returning here keeps SetPaused and the extra picture
  // to real changes.
  if (pause == paused_) return;
  paused_ = pause;
  if (pause) {
    // The key-up events may go to another window once the focus is lost, which would leave keys
    // held after resuming.
    input_.ReleaseAll();
    if (backHeld_) backReleased_ = true;
    backHeld_ = false;
  }
  if (!engine_) return;
  engine_->SetPaused(pause);
  if (pause) {
    Draw();
    Present();
  }
}

void GameWindow::Poll(InputState& state) {
  input_.Poll(state);
  const size_t back = static_cast<size_t>(Key::Back);
  state.keyDown[back] = backPressed_;
  // A tap that starts and ends between two polls has backHeld_ false again, so backPressed_ keeps
  // it visible: down, held and up are all true in that one poll.
  state.keyHeld[back] = backHeld_ || backPressed_;
  state.keyUp[back] = backReleased_;
  backPressed_ = backReleased_ = false;
}

// Esc, or the back button of a phone: key repeats are not presses.
bool GameWindow::HandleBackKey(const SDL_Event& e) {
  if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
  if (e.type == SDL_KEYDOWN && !e.key.repeat && !backHeld_) {
    backPressed_ = backHeld_ = true;
  } else if (e.type == SDL_KEYUP && backHeld_) {
    // Counts only after a press seen here. When a pause has already released the key, the real
    // key-up that follows adds no second release.
    backReleased_ = true;
    backHeld_ = false;
  }
  return true;
}

void GameWindow::HandleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateSize();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // No frames run while paused, so the picture is put back here.
      if (paused_) {
        Draw();
        Present();
      }
      break;
    default:
      break;
  }
  // Runs after any window event, as several of them change the flags; it does nothing when the
  // outcome is the same.
  UpdatePause();
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window.event);
      return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11) {
        // Repeats are swallowed without toggling, so holding F11 does not flip the mode back and
        // forth.
        if (!e.key.repeat) window_->SetFullscreen(!window_->Fullscreen());
        return;
      }
      if (HandleBackKey(e)) return;
      break;
    case SDL_KEYUP:
      if (HandleBackKey(e)) return;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      // Falls through to input_ as well, since both must know which controllers are connected.
      haptics_.HandleEvent(e);
      break;
    default:
      break;
  }
  input_.HandleEvent(e);
}

void GameWindow::SetHidden(bool hidden) {
  hidden_ = hidden;
  UpdatePause();
}

bool GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Comes after the events, so the next frame is drawn with a screenSize that matches the canvas.
  if (window_->FitCanvas(renderScale_)) UpdateSize();
  return !closeRequested_;
}

// With a null event SDL leaves the arrived event in its queue for PumpEvents. The wait is in whole
// milliseconds: 0.25 becomes 250, and anything under 0.001 does not wait.
void GameWindow::WaitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)); }

}  // namespace sg
