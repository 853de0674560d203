// make_icons: writes the shop's and the looks panel's pictures into a folder (default content/textures):
// hat_0..hat_23, skin_white, skin_black, skin_gold, location_beach, location_egypt, location_night and
// upgrade_0..upgrade_7. Exit 0 when every file was written (or for --help), 1 otherwise, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/make_icons/IconArt.h"
#include "tools/make_icons/Raster.h"

namespace {

constexpr int kIconSize = 128;
constexpr int kPictureSize = 256;

bool Write(const std::string& folder, const std::string& name, int size, void (*draw)(int, icons::Raster&),
           int number) {
  icons::Raster r(size);
  draw(number, r);
  std::string error;
  if (!r.WritePng(folder + "/" + name + ".png", error)) {
    std::fprintf(stderr, "make_icons: %s\n", error.c_str());
    return false;
  }
  return true;
}

constexpr const char* kUsage =
    "usage: make_icons [OUTPUT_FOLDER]\n"
    "Draws the shop's and the looks panel's pictures as PNGs into OUTPUT_FOLDER (default content/textures).\n"
    "A folder whose name starts with '-' is given as ./-name.\n";

// The output folder named by the arguments, or the exit code when the run ends here (--help, bad options).
std::optional<int> ReadArguments(int argc, char** argv, std::string& folder) {
  folder = std::string(SEAGULL_SOURCE_DIR) + "/content/textures";
  if (argc < 2) return std::nullopt;
  const std::string arg = argv[1];
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 2 || arg[0] == '-') {
    std::fprintf(stderr, argc > 2 ? "make_icons: one output folder at most\n" : "make_icons: unknown option %s\n",
                 arg.c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  folder = arg;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (std::optional<int> exit = ReadArguments(argc, argv, folder)) return *exit;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  bool ok = true;
  for (int n = 0; n < icons::kHatCount; ++n)
    ok &= Write(folder, "hat_" + std::to_string(n), kIconSize, icons::DrawHat, n);
  const char* skins[] = {"skin_white", "skin_black", "skin_gold"};
  for (int n = 0; n < 3; ++n) ok &= Write(folder, skins[n], kPictureSize, icons::DrawSkin, n);
  const char* places[] = {"location_beach", "location_egypt", "location_night"};
  for (int n = 0; n < 3; ++n) ok &= Write(folder, places[n], kPictureSize, icons::DrawPlace, n);
  for (int n = 0; n < icons::kUpgradeCount; ++n)
    ok &= Write(folder, "upgrade_" + std::to_string(n), kIconSize, icons::DrawUpgrade, n);
  std::printf("make_icons: %s into %s\n", ok ? "all pictures written" : "some pictures failed", folder.c_str());
  return ok ? 0 : 1;
}
