// make_sounds: makes every sound of the game and writes it as <name>.wav into a folder (by default the
// project's content/sounds/). The WAVs are content and kept in the repository; run this again after
// changing a recipe. It refuses to write anything while its recipes and the game's list of sounds
// (game/common/SoundNames.h) differ.
//   make_sounds [OUT_DIR]
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "game/common/SoundNames.h"
#include "tools/make_sounds/SoundRecipe.h"

namespace {

// Empty when every listed sound has a recipe and every recipe a listed sound; else the first mismatch.
template <class List>
std::string Mismatch(const List& listed, const std::vector<sg::SoundRecipe>& recipes, const char* what) {
  std::set<std::string> names, made;
  for (const sg::sounds::SoundName& s : listed) names.emplace(s.name);
  for (const sg::SoundRecipe& r : recipes) made.insert(r.name);
  for (const std::string& n : names)
    if (!made.count(n)) return std::string(what) + " \"" + n + "\" is listed in SoundNames.h but has no recipe";
  for (const std::string& n : made)
    if (!names.count(n)) return std::string(what) + " \"" + n + "\" has a recipe but is not in SoundNames.h";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = SEAGULL_SOUND_DIR;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: make_sounds [OUT_DIR]\n");
    return 2;
  }
  if (argc == 2) out = argv[1];
  const std::vector<sg::SoundRecipe> effects = sg::EffectRecipes(), music = sg::MusicRecipes();
  std::string error = Mismatch(sg::sounds::kEffects, effects, "the effect");
  if (error.empty()) error = Mismatch(sg::sounds::kMusic, music, "the music");
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int written = 0;
  for (const auto* list : {&effects, &music})
    for (const sg::SoundRecipe& recipe : *list)
      if (error.empty() && recipe.make().WriteWav((out / (recipe.name + ".wav")).string(), error)) ++written;
  if (!error.empty()) {
    std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_sounds: wrote %d sounds to %s\n", written, out.string().c_str());
  return 0;
}
