// The UI font (DejaVu Sans through stb_truetype): glyph atlases baked per pixel size, and text laid out
// into glyph boxes.
//
// UI text is drawn from an atlas baked at the size it shows on screen, so glyphs land on whole pixels and
// stay crisp; Atlas() keeps a few sizes and bakes others on demand. Line height is the atlas's pixel
// height (the font's ascent to descent). Text is UTF-8 and breaks at '\n'; characters the atlases lack
// (outside Latin-1 and a few symbols) show as '?'.
// Valid while the GL context lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

// A glyph's quad in pixels of its atlas, y up, relative to the pen on the baseline; uv in the atlas.
struct GlyphBox {
  Vec2 min{0.0f}, max{0.0f};
  Vec2 uvMin{0.0f}, uvMax{0.0f};
};

struct TextLine {
  std::vector<GlyphBox> glyphs;
  float width = 0.0f;  // advance of the whole line, pixels
};

struct FontAtlas {
  unsigned texture = 0;  // one channel (red) of coverage
  int pixelHeight = 0;   // line height
  float ascent = 0.0f;   // baseline below the line's top, pixels
  int width = 0, height = 0;
  struct Glyph {
    GlyphBox box;
    float advance = 0.0f;
  };
  std::unordered_map<uint32_t, Glyph> glyphs;
};

class Font {
 public:
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 256;
  static constexpr size_t kKeptSizes = 24;
  static constexpr float kNearRatio = 1.3f;

  // A font that cannot be read logs one error and draws no text.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const;
  // The atlas for a line height (clamped to kMinPixels..kMaxPixels); null when the font is not loaded.
  // Mipmapped atlases are for text seen at changing sizes (3D text). Valid until Trim drops it.
  // A size is baked once it is asked for two frames running: text whose size animates (a pulse, a
  // count that grows) asks for a new one each frame, and is drawn from the nearest atlas kept, scaled
  // (within kNearRatio; beyond it, or with none kept, the size is baked at once). So a banana's pulsing
  // score costs no glyph rasterising a frame, and text that stays put is at its own size from its
  // second frame.
  const FontAtlas* Atlas(int pixelHeight, bool mipmapped = false);
  // Lines of the text in the atlas's pixels, each starting with the pen at x = 0.
  std::vector<TextLine> Layout(const FontAtlas& atlas, std::string_view utf8) const;
  // Drops every atlas when more than kKeptSizes are kept. Call once a frame, between frames: atlases
  // (and their textures) handed out before are gone.
  void Trim();

 private:
  struct Face;
  FontAtlas Bake(int pixelHeight, bool mipmapped) const;

  std::unique_ptr<Face> face_;
  std::unordered_map<int, FontAtlas> atlases_;      // key: pixel height, negative when mipmapped
  std::unordered_set<int> askedNow_, askedBefore_;  // keys asked for this frame and the frame before
};

}  // namespace sg
