/*
 * Wraps the module's loaded function table in a WindowModule.
 */
#include "app/WindowModule.h"

#include "app/RunTimeModule.h"

namespace sg {

std::unique_ptr<WindowModule> WindowModule::Load(std::string& error) {
  std::string why;
  const WindowModuleTable* table = RunTimeModule::Load<WindowModuleTable>(SEAGULL_WINDOW_MODULE_FILE, kWindowModuleEntry, why);
  if (!table) {
    error = "cannot load the window module " + why;
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WindowModule>(new WindowModule(*table));
}

}  // namespace sg
