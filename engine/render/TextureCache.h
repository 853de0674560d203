// Textures by name: <folder>/<name>.png, loaded on first use (RGBA, mipmapped, repeating). A name with no
// readable file is plain colour: Get returns the white texture and one warning per name is logged.
// Valid while the GL context lives.
#pragma once

#include <string>
#include <unordered_map>

namespace sg {

class TextureCache {
 public:
  explicit TextureCache(std::string folder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of that name, or White() for an empty name or a missing file.
  unsigned Get(const std::string& name);
  // Whether a picture of that name was loaded (after Get).
  bool Has(const std::string& name);
  // A 1 x 1 opaque white texture.
  unsigned White() const { return white_; }

 private:
  unsigned Load(const std::string& name) const;

  std::string folder_;
  unsigned white_ = 0;
  std::unordered_map<std::string, unsigned> textures_;  // 0: missing (already warned)
};

}  // namespace sg
