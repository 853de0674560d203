// make_icons: writes the shop's and the looks panel's pictures into a folder (default content/textures):
// hat_0..hat_23, skin_white, skin_black, skin_gold, location_beach, location_egypt, location_night and
// upgrade_0..upgrade_7. With --app-icons it writes the web edition's app icons instead (default folder
// web/icons): icon-192, icon-512, icon-maskable-192, icon-maskable-512 and apple-touch-icon (180). Exit 0 when every
// file was written (or for --help), 1 otherwise, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/make_icons/IconArt.h"
#include "tools/make_icons/Raster.h"

namespace {

constexpr int kIconSize = 128;
constexpr int kPictureSize = 256;

enum class Mode { GamePictures, AppIcons, Hicolor };

struct Arguments {
  std::string folder;
  Mode mode = Mode::GamePictures;
};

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
    "       make_icons --app-icons [OUTPUT_FOLDER]\n"
    "       make_icons --hicolor-icons OUTPUT_FOLDER\n"
    "Draws the shop's and the looks panel's pictures as PNGs into OUTPUT_FOLDER (default content/textures);\n"
    "with --app-icons, the web edition's app icons (default web/icons); with --hicolor-icons, the desktop\n"
    "menu's icon as OUTPUT_FOLDER/NxN/apps/seagull-days.png at the icon theme's sizes (the Debian package's).\n"
    "A folder whose name starts with '-' is given as ./-name.\n";

// What the arguments ask for, or the exit code when the run ends here (--help, bad options).
std::optional<int> ReadArguments(int argc, char** argv, Arguments& args) {
  int next = 1;
  if (argc > 1 && std::string(argv[1]) == "--app-icons") args.mode = Mode::AppIcons;
  if (argc > 1 && std::string(argv[1]) == "--hicolor-icons") args.mode = Mode::Hicolor;
  if (args.mode != Mode::GamePictures) next = 2;
  args.folder = std::string(SEAGULL_SOURCE_DIR) + (args.mode == Mode::AppIcons ? "/web/icons" : "/content/textures");
  if (argc <= next && args.mode == Mode::Hicolor) {
    std::fputs("make_icons: --hicolor-icons needs an output folder\n", stderr);
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc <= next) return std::nullopt;
  const std::string arg = argv[next];
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > next + 1 || arg[0] == '-') {
    std::fprintf(stderr,
                 argc > next + 1 ? "make_icons: one output folder at most\n" : "make_icons: unknown option %s\n",
                 arg.c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  args.folder = arg;
  return std::nullopt;
}

bool WriteGamePictures(const std::string& folder) {
  bool ok = true;
  for (int n = 0; n < icons::kHatCount; ++n)
    ok &= Write(folder, "hat_" + std::to_string(n), kIconSize, icons::DrawHat, n);
  const char* skins[] = {"skin_white", "skin_black", "skin_gold"};
  for (int n = 0; n < 3; ++n) ok &= Write(folder, skins[n], kPictureSize, icons::DrawSkin, n);
  const char* places[] = {"location_beach", "location_egypt", "location_night"};
  for (int n = 0; n < 3; ++n) ok &= Write(folder, places[n], kPictureSize, icons::DrawPlace, n);
  for (int n = 0; n < icons::kUpgradeCount; ++n)
    ok &= Write(folder, "upgrade_" + std::to_string(n), kIconSize, icons::DrawUpgrade, n);
  return ok;
}

void DrawAppIconNumbered(int maskable, icons::Raster& r) { icons::DrawAppIcon(maskable != 0, r); }

// The sizes phones ask a web app for; the apple touch icon is full-bleed, as iOS rounds its corners itself.
bool WriteAppIcons(const std::string& folder) {
  struct Icon {
    const char* name;
    int size;
    bool maskable;
  };
  constexpr Icon kIcons[] = {{"icon-192", 192, false},
                             {"icon-512", 512, false},
                             {"icon-maskable-192", 192, true},
                             {"icon-maskable-512", 512, true},
                             {"apple-touch-icon", 180, true}};
  bool ok = true;
  for (const Icon& icon : kIcons) ok &= Write(folder, icon.name, icon.size, DrawAppIconNumbered, icon.maskable);
  return ok;
}

// The icon theme's sizes, each in its own folder as the theme wants them; the plain drawing, since desktops
// show an application's icon as it is.
bool WriteHicolorIcons(const std::string& folder) {
  bool ok = true;
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    ok &= Write(dir, "seagull-days", size, DrawAppIconNumbered, 0);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (std::optional<int> exit = ReadArguments(argc, argv, args)) return *exit;
  std::error_code made;
  std::filesystem::create_directories(args.folder, made);
  const bool ok = args.mode == Mode::AppIcons  ? WriteAppIcons(args.folder)
                  : args.mode == Mode::Hicolor ? WriteHicolorIcons(args.folder)
                                               : WriteGamePictures(args.folder);
  std::printf("make_icons: %s into %s\n", ok ? "all pictures written" : "some pictures failed", args.folder.c_str());
  return ok ? 0 : 1;
}
