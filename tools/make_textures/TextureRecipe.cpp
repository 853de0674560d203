/*
 * Joins the themes' recipe lists into one, running the group functions in turn so the header's
 * order is kept.
 */
#include "tools/make_textures/TextureRecipe.h"

namespace sg {

std::vector<TextureRecipe> AllTextures() {
  std::vector<TextureRecipe> all;
  for (auto group : {PoopTextures, FaceTextures, IconTextures, EmojiTextures, TownTextures, TapTextures}) {
    std::vector<TextureRecipe> recipes = group();
    all.insert(all.end(), recipes.begin(), recipes.end());
  }
  return all;
}

}  // namespace sg
