// What the sound maker makes: one recipe a sound, named as the game plays it (game/common/SoundNames.h).
#pragma once

#include <string>
#include <vector>

#include "tools/make_sounds/Wave.h"

namespace sg {

struct SoundRecipe {
  std::string name;  // the file is <name>.wav
  Wave (*make)();
};

// The effects: short, loud, each under a second and a half (EffectRecipes.cpp).
std::vector<SoundRecipe> EffectRecipes();
// The music: seamless loops of a few bars, quiet (MusicRecipes.cpp).
std::vector<SoundRecipe> MusicRecipes();

}  // namespace sg
