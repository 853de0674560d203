// The window module's entry point. The `seagull` executable does not link this library: it loads it
// (app/WindowModule.h) only when it opens a window, and reaches GameWindow through the one C symbol
// below, which hands out the table of AppWindow.h. The render tests and benchmarks link the library as any
// other.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/render/AppWindow.h"
#include "engine/render/GameWindow.h"
#include "engine/render/MixerSound.h"

namespace sg {
namespace {

class ModuleWindow final : public AppWindow {
 public:
  explicit ModuleWindow(std::unique_ptr<GameWindow> window) : window_(std::move(window)) {}

  void Attach(Engine& engine) override { window_->Attach(engine); }
  bool PumpEvents() override { return window_->PumpEvents(); }
  bool Paused() const override { return window_->Paused(); }
  void WaitForEvent(double seconds) override { window_->WaitForEvent(seconds); }
  bool HasVsync() const override { return window_->NativeWindow().HasVsync(); }
  void Present() override { window_->Present(); }
  bool SaveScreenshot(const std::string& path, std::string& error) const override {
    return window_->SaveScreenshot(path, error);
  }
  Haptics& GamepadRumble() override { return window_->GamepadRumble(); }
  void SetDrawing(bool on) override { window_->SetDrawing(on); }
  void SetHidden(bool hidden) override { window_->SetHidden(hidden); }
  void SetRenderScale(float scale) override { window_->SetRenderScale(scale); }

 private:
  std::unique_ptr<GameWindow> window_;
};

bool DisplayAvailable() { return GameWindow::DisplayAvailable(); }

std::unique_ptr<AppWindow> Open(const WindowConfig& config, std::string& error) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(config, error);
  if (!window) return nullptr;
  return std::make_unique<ModuleWindow>(std::move(window));
}

std::unique_ptr<Sound> OpenSound(const std::string& folder, std::string& error) {
  return MixerSound::Open(folder, error);
}

const WindowModuleTable kTable{WindowModuleTable::kVersion, &DisplayAvailable, &Open, &OpenSound};

}  // namespace
}  // namespace sg

extern "C" __attribute__((visibility("default"))) const sg::WindowModuleTable* SeagullWindowModule() {
  return &sg::kTable;
}
static_assert(std::is_same_v<decltype(&SeagullWindowModule), sg::WindowModuleEntry>,
              "the entry point is what app/WindowModule.cpp looks it up as");
