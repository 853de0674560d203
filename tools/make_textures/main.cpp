// make_textures: draws every texture of the game and writes it as <name>.png into a folder (by default the
// project's content/textures/). The PNGs are content and kept in the repository; run this again after
// changing a recipe.
//   make_textures [--only NAME] [OUT_DIR]
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/make_textures/TextureRecipe.h"

int main(int argc, char** argv) {
  std::filesystem::path out = SEAGULL_TEXTURE_DIR;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg.empty() || arg[0] == '-') {
      std::fprintf(stderr, "usage: make_textures [--only NAME] [OUT_DIR]\n");
      return 2;
    } else {
      out = arg;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int written = 0;
  for (const sg::TextureRecipe& recipe : sg::AllTextures()) {
    if (!only.empty() && recipe.name != only) continue;
    sg::Canvas canvas(recipe.size);
    recipe.draw(canvas);
    std::string error;
    if (!canvas.WritePng((out / (recipe.name + ".png")).string(), error)) {
      std::fprintf(stderr, "make_textures: %s\n", error.c_str());
      return 1;
    }
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "make_textures: no texture named \"%s\"\n", only.c_str());
    return 2;
  }
  std::printf("make_textures: wrote %d textures to %s\n", written, out.string().c_str());
  return 0;
}
