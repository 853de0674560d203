#include "app/RunTimeModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace sg {
namespace {

// dlerror's text without the path it starts with, which the caller's message names already.
std::string LoaderReason(const std::string& path) {
  const char* text = dlerror();
  std::string reason = text ? text : "unknown reason";
  if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

std::string RunTimeModule::PathOf(const std::string& fileName) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // NOTE: without /proc the path stays relative, and so fails to load, rather than search elsewhere.
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  return (folder / SEAGULL_MODULE_DIR / fileName).lexically_normal().string();
}

void* RunTimeModule::OpenEntry(const std::string& fileName, const char* entry, void*& library, std::string& error) {
  const std::string path = PathOf(fileName);
  library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    error = path + ": " + LoaderReason(path);
    return nullptr;
  }
  void* address = dlsym(library, entry);
  if (address) return address;
  dlclose(library);
  error = path + ": it has no entry point " + entry;
  return nullptr;
}

void RunTimeModule::Refuse(const std::string& fileName, void* library, int version, int wanted, std::string& error) {
  dlclose(library);
  error = PathOf(fileName) + ": it is from another build (interface version " + std::to_string(version) +
          ", this program needs " + std::to_string(wanted) + ")";
}

}  // namespace sg
