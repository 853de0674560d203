/*
 * Loads pictures by name on first request and keeps every result, failures included, in a map
 * keyed by name and sampling. Get, Has and CutsOut all go through Find, which calls Load for a new
 * key. An entry with id 0 records a failure, so the file is not tried again, and Get answers it
 * with the shared white texture.
 */
#include "engine/render/TextureCache.h"

#include <cstring>
#include <vector>

#include <stb/stb_image.h>
#include "engine/render/Gl.h"

#include "engine/base/Log.h"
#include "engine/render/GlTexture.h"
#include "engine/scene_io/SceneLibrary.h"

namespace sg {

TextureCache::TextureCache(std::string folder) : folder_(std::move(folder)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = UploadTexture({1, 1, white, TextureFormat::Rgba8, true, false});
}

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_)
    if (texture.id) glDeleteTextures(1, &texture.id);
  glDeleteTextures(1, &white_);
}

const TextureCache::Loaded& TextureCache::Find(const std::string& name, TextureSampling sampling) {
  const auto key = std::make_pair(name, sampling);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  // A name missing for one sampling is missing for all: warned about once.
  const TextureSampling other = sampling == TextureSampling::World ? TextureSampling::Sprite : TextureSampling::World;
  const auto missing = textures_.find({name, other});
  Loaded loaded = missing != textures_.end() && !missing->second.id ? Loaded{} : Load(name, sampling);
  return textures_.emplace(key, loaded).first->second;
}

unsigned TextureCache::Get(const std::string& name, TextureSampling sampling) {
  if (name.empty()) return white_;
  const unsigned id = Find(name, sampling).id;
  return id ? id : white_;
}

bool TextureCache::Has(const std::string& name, TextureSampling sampling) {
  // Get falls back to white_ for a failed load, so any other id means a loaded picture; asking
  // loads it if need be.
  return !name.empty() && Get(name, sampling) != white_;
}

bool TextureCache::CutsOut(const std::string& name) {
  // Reads the World entry, so a picture used so far only as a Sprite is loaded a second time.
  return !name.empty() && Find(name, TextureSampling::World).cutsOut;
}

TextureCache::Loaded TextureCache::Load(const std::string& name, TextureSampling sampling) const {
  // Names come from scenes and save data: keep them inside the folder.
  if (!SceneLibrary::CheckName("texture", name).empty()) {
    Log::Warning("texture \"" + name + "\": not a valid texture name; drawn in plain colour");
    return {};
  }
  const std::string path = folder_ + "/" + name + ".png";
  int width = 0, height = 0, channels = 0;
  // The last argument forces four channels whatever the file holds, which the stride and the alpha
  // scan below rely on; a file without alpha reads as opaque.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("texture \"" + name + "\": no readable " + path + "; drawn in plain colour");
    return {};
  }
  // Picture rows run top first; texture coordinates have v up, so the bottom row goes first.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> flipped(stride * height);
  for (int y = 0; y < height; ++y) std::memcpy(&flipped[(height - 1 - y) * stride], pixels + y * stride, stride);
  stbi_image_free(pixels);
  bool cutsOut = false;
  // Alpha is every fourth byte from index 3. 127 of 255 is 0.498 and counts as cut, 128 is 0.502
  // and does not; the scan stops at the first hit.
  for (size_t i = 3; i < flipped.size() && !cutsOut; i += 4) cutsOut = flipped[i] < 128;
  const bool nearestMip = sampling == TextureSampling::Sprite;
  return {UploadTexture({width, height, flipped.data(), TextureFormat::Rgba8, true, true, nearestMip}), cutsOut};
}

}  // namespace sg
