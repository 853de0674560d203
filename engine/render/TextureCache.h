// Textures by name: <folder>/<name>.png, loaded on first use (RGBA, mipmapped, repeating), once for each
// sampling asked for. A name with no readable file is plain colour: Get returns the white texture and one
// warning per name is logged. Valid while the GL context lives.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace sg {

// How a texture's mip levels are read, fixed when it is uploaded (GlTexture.h). The canvas's sprites are
// seen flat, near one size, where the nearest level shows only at the edges; the world's textures lie at
// a slant over many levels, where the nearest level shows as bands on the paving.
enum class TextureSampling { World, Sprite };

class TextureCache {
 public:
  explicit TextureCache(std::string folder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of that name, or White() for an empty name or a missing file.
  unsigned Get(const std::string& name, TextureSampling sampling = TextureSampling::World);
  // Whether a picture of that name was loaded (after Get).
  bool Has(const std::string& name, TextureSampling sampling = TextureSampling::World);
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
  const Loaded& Find(const std::string& name, TextureSampling sampling);
  Loaded Load(const std::string& name, TextureSampling sampling) const;

  std::string folder_;
  unsigned white_ = 0;
  std::map<std::pair<std::string, TextureSampling>, Loaded> textures_;
};

}  // namespace sg
