#include "engine/render/GameWindow.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace sg {

std::unique_ptr<GameWindow> GameWindow::Open(const WindowConfig& config, std::string& error,
                                             const std::string& textureFolder) {
  std::unique_ptr<GameWindow> g(new GameWindow());
  g->window_ = Window::Open(config, error);
  if (!g->window_) return nullptr;
  g->renderer_ = std::make_unique<SceneRenderer>(textureFolder, SEAGULL_FONT_FILE);
  g->input_.SetGeometry(g->window_->WindowSize(), g->window_->DrawableSize());
  return g;
}

GameWindow::~GameWindow() {
  // GL objects and gamepads go before the context and SDL do.
  renderer_.reset();
  haptics_.CloseAll();
}

void GameWindow::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetInputBackend(&input_);
  engine.SetRenderer([this](Engine& e) { renderer_->Draw(e, e.screenSize); });
  UpdateSize();
}

void GameWindow::Draw() {
  if (engine_) renderer_->Draw(*engine_, engine_->screenSize);
}

const RenderStats& GameWindow::Stats() const { return renderer_->Stats(); }

void GameWindow::SetPassTiming(bool on) { renderer_->SetPassTiming(on); }

void GameWindow::UpdateSize() {
  const Vec2 drawable = window_->DrawableSize();
  input_.SetGeometry(window_->WindowSize(), drawable);
  // A minimised window may report no area; the camera needs one, so the last size stays.
  if (engine_ && drawable.x >= 1.0f && drawable.y >= 1.0f) engine_->screenSize = drawable;
}

void GameWindow::UpdatePause() {
  const bool pause = !focused_ || minimized_;
  if (pause == paused_) return;
  paused_ = pause;
  if (pause) input_.ReleaseAll();
  if (engine_) engine_->SetPaused(pause);
}

void GameWindow::HandleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
      // No frames run while paused, so the picture is put back here.
      if (paused_) {
        Draw();
        Present();
      }
      break;
    default: break;
  }
  UpdatePause();
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; return;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window.event); return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) window_->SetFullscreen(!window_->Fullscreen());
        return;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: haptics_.HandleEvent(e); break;
    default: break;
  }
  input_.HandleEvent(e);
}

bool GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !closeRequested_;
}

void GameWindow::WaitForEvent(double seconds) {
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

}  // namespace sg
