#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace sg {
namespace {

// dlerror's text without the path it starts with, which the caller's message names already.
std::string LoaderReason(const std::string& path) {
  std::string reason = dlerror();
  if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

std::string WindowModule::Path() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // NOTE: without /proc the name stays relative, and so fails to load, rather than search elsewhere.
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  return (folder / SEAGULL_WINDOW_MODULE).lexically_normal().string();
}

std::unique_ptr<WindowModule> WindowModule::Load(std::string& error) {
  const std::string path = Path();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::string why;
  const WindowModuleTable* table = nullptr;
  if (!library) {
    why = LoaderReason(path);
  } else if (const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(library, kWindowModuleEntry)); !entry) {
    why = std::string("it has no entry point ") + kWindowModuleEntry;
  } else if (table = entry(); !table || table->version != WindowModuleTable::kVersion) {
    why = "it is from another build (interface version " + std::to_string(table ? table->version : 0) +
          ", this program needs " + std::to_string(WindowModuleTable::kVersion) + ")";
  }
  if (why.empty()) return std::unique_ptr<WindowModule>(new WindowModule(*table));
  if (library) dlclose(library);
  error = "cannot load the window module " + path + ": " + why;
  return nullptr;
}

}  // namespace sg
