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
  // Whether that picture has texels of alpha below one half, which a cut-out material cuts away. One that
  // has none draws without the cut, so the driver may test depth before shading (a software rasteriser
  // then skips hidden pixels); filtering never brings an alpha of one half or more below it.
  bool CutsOut(const std::string& name);
  // A 1 x 1 opaque white texture.
  unsigned White() const { return white_; }

 private:
  struct Loaded {
    unsigned id = 0;  // 0: missing (already warned)
    bool cutsOut = false;
  };
  const Loaded& Find(const std::string& name);
  Loaded Load(const std::string& name) const;

  std::string folder_;
  unsigned white_ = 0;
  std::unordered_map<std::string, Loaded> textures_;
};

}  // namespace sg
