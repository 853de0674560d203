#include "engine/scene_io/ContentDir.h"

#include <filesystem>
#include <system_error>

namespace sg {

std::string ContentDir() {
#if defined(__EMSCRIPTEN__)
  return SEAGULL_CONTENT_DIR;
#else
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // NOTE: without /proc the path stays relative to the working folder rather than guess another place.
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  return (folder / SEAGULL_BIN_TO_CONTENT).lexically_normal().string();
#endif
}

}  // namespace sg
