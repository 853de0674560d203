// The window module: libengine_render.so (SDL2, OpenGL and what they load: X11, Wayland, audio), loaded
// only when the game opens a window, so a headless run maps none of it. It is found as every run-time
// module is (RunTimeModule.h): in <bin>/../lib/ beside the executable.
//
//   std::string error;
//   std::unique_ptr<WindowModule> module = WindowModule::Load(error);   // null: print error, exit 2
//   std::unique_ptr<AppWindow> window = module->Open(config, error);
#pragma once

#include <memory>
#include <string>

#include "engine/render/AppWindow.h"
#include "engine/services/Sound.h"

namespace sg {

class WindowModule {
 public:
  // Null, with `error` naming the file and the reason, when it cannot be loaded or is from another build.
  static std::unique_ptr<WindowModule> Load(std::string& error);

  bool DisplayAvailable() const { return table_->displayAvailable(); }
  // Null with `error` set when the window cannot be opened.
  std::unique_ptr<AppWindow> Open(const WindowConfig& config, std::string& error) const {
    return table_->open(config, error);
  }
  // Null with `error` set when no audio device opens.
  std::unique_ptr<Sound> OpenSound(const std::string& folder, std::string& error) const {
    return table_->openSound(folder, error);
  }

 private:
  explicit WindowModule(const WindowModuleTable& table) : table_(&table) {}

  const WindowModuleTable* table_;
};

}  // namespace sg
