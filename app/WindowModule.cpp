#include "app/WindowModule.h"

#if !defined(__EMSCRIPTEN__)
#include "app/RunTimeModule.h"
#endif

namespace sg {

#if defined(__EMSCRIPTEN__)
}  // namespace sg
extern "C" const sg::WindowModuleTable* SeagullWindowModule();
namespace sg {

// No dlopen in the browser: the page's one module links the window in.
std::unique_ptr<WindowModule> WindowModule::Load(std::string&) {
  return std::unique_ptr<WindowModule>(new WindowModule(*SeagullWindowModule()));
}
#else
std::unique_ptr<WindowModule> WindowModule::Load(std::string& error) {
  std::string why;
  const WindowModuleTable* table =
      RunTimeModule::Load<WindowModuleTable>(SEAGULL_WINDOW_MODULE_FILE, kWindowModuleEntry, why);
  if (!table) {
    error = "cannot load the window module " + why;
    return nullptr;
  }
  return std::unique_ptr<WindowModule>(new WindowModule(*table));
}
#endif

}  // namespace sg
