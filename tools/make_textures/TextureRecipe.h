// What the texture maker draws: one recipe per PNG of content/textures/, grouped by theme, each theme in
// its own source file. A recipe paints a fresh transparent Canvas of its size.
#pragma once

#include <string>
#include <vector>

#include "tools/make_textures/Canvas.h"

namespace sg {

struct TextureRecipe {
  std::string name;  // the file is <name>.png; materials and images use this name
  int size = 256;    // pixels each way
  void (*draw)(Canvas&) = nullptr;
};

// The poop on a soiled person and the splash effect: poop_body, poop_face, splash.
std::vector<TextureRecipe> PoopTextures();
// The townspeople's faces face_1 .. face_4, drawn for the head sphere's UVs (Faces.h).
std::vector<TextureRecipe> FaceTextures();
// The interface's icons, buttons, panels and week-reward pictures.
std::vector<TextureRecipe> IconTextures();
// The seven rating faces emoji_0 (delighted) .. emoji_6 (crying).
std::vector<TextureRecipe> EmojiTextures();
// The town's surfaces: facade windows, paving, road, planks, awning.
std::vector<TextureRecipe> TownTextures();
// The tapping missions' pictures: cross, heart_broken, ring, banana, crow.
std::vector<TextureRecipe> TapTextures();

// Every recipe, in the order above.
std::vector<TextureRecipe> AllTextures();

}  // namespace sg
