/*
 * Bakes glyph atlases from a font file with stb_truetype and turns UTF-8 text into lines of quads
 * over them. A caller gets an atlas from Atlas and passes it to Layout, which takes boxes and
 * advances from the atlas and kerning from the face. When loading fails face_ stays null and Atlas
 * returns null; Layout does not check this, so it must only be given an atlas that came from this
 * font. Trim ends the frame for the sets of asked sizes and can delete textures, so no atlas
 * pointer may be kept across it.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>
#include "engine/render/Gl.h"

#include "engine/base/Log.h"
#include "engine/render/GlTexture.h"

namespace sg {

namespace {

// Latin-1 plus the typographic marks and symbols a game's labels use.
constexpr int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                    0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x2713, 0x2715};
constexpr int kMaxAtlasSide = 4096;

// The next code point of UTF-8 text; a malformed byte reads as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // A continuation byte with no lead byte before it.
  if (c >= 0x80 && extra == 0) return '?';
  uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
  for (; extra > 0; --extra) {
    // The offending byte is not consumed, so it is read afresh as the start of the next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0xC0 | 0x29 = 0xE9.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

}  // namespace

// stb's info points into the font bytes instead of copying them, so data must live as long as info
// and stay unchanged.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto face = std::make_unique<Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->data.empty() ||
      !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
    Log::Error("font " + path + " cannot be read: text is not drawn");
    return;
  }
  face_ = std::move(face);
}

Font::~Font() {
  for (auto& [key, atlas] : atlases_) glDeleteTextures(1, &atlas.texture);
}

bool Font::Loaded() const { return face_ != nullptr; }

const FontAtlas* Font::Atlas(int pixelHeight, bool mipmapped) {
  if (!face_) return nullptr;
  pixelHeight = std::clamp(pixelHeight, kMinPixels, kMaxPixels);
  // The clamp above keeps the height over zero, so the sign can tell the two kinds apart: 64 is
  // plain, -64 is mipmapped.
  const int key = mipmapped ? -pixelHeight : pixelHeight;
  askedNow_.insert(key);
  auto it = atlases_.find(key);
  if (it != atlases_.end()) return &it->second;
  // First request after a frame without this size: settle for a near atlas. With 20 kept, asking
  // for 24 gives a ratio of 1.2 and returns the 20; asking for 28 gives 1.4, over kNearRatio, and
  // bakes.
  if (!askedBefore_.count(key)) {
    const FontAtlas* nearest = nullptr;
    float nearestRatio = kNearRatio;
    for (const auto& [k, atlas] : atlases_) {
      if ((k < 0) != mipmapped) continue;
      const float ratio =
          std::max(atlas.pixelHeight, pixelHeight) / static_cast<float>(std::min(atlas.pixelHeight, pixelHeight));
      if (ratio <= nearestRatio) {
        nearest = &atlas;
        nearestRatio = ratio;
      }
    }
    if (nearest) return nearest;
  }
  // References into an unordered_map survive later inserts, so pointers handed out earlier stay
  // good while more sizes are baked.
  return &atlases_.emplace(key, Bake(pixelHeight, mipmapped)).first->second;
}

void Font::Trim() {
  askedBefore_.swap(askedNow_);
  askedNow_.clear();
  if (atlases_.size() <= kKeptSizes) return;
  for (auto& [key, atlas] : atlases_) glDeleteTextures(1, &atlas.texture);
  atlases_.clear();
}

FontAtlas Font::Bake(int pixelHeight, bool mipmapped) const {
  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(pixelHeight);
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  FontAtlas atlas;
  atlas.pixelHeight = pixelHeight;
  std::vector<unsigned char> bitmap;
  // Doubles the smaller side until every glyph fits: 256x256, 512x256, 512x512, 1024x512 and so
  // on, up to kMaxAtlasSide on both sides.
  for (int w = 256, h = 256; w <= kMaxAtlasSide; (w <= h ? w : h) *= 2) {
    bitmap.assign(static_cast<size_t>(w) * h, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), w, h, 0, 1, nullptr)) break;
    const bool fits = stbtt_PackFontRanges(&pack, face_->data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    atlas.width = w;
    atlas.height = h;
    if (fits) break;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  atlas.ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
  const Vec2 size(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    FontAtlas::Glyph g;
    // stb measures y downwards from the baseline and GlyphBox upwards, so the signs flip and top
    // and bottom swap: yoff -10 and yoff2 2 become max.y 10 and min.y -2.
    g.box.min = Vec2(p.xoff, -p.yoff2);
    g.box.max = Vec2(p.xoff2, -p.yoff);
    // The bitmap's first row is the texture's v = 0, and it holds the glyph's top.
    g.box.uvMin = Vec2(p.x0, p.y1) / size;
    g.box.uvMax = Vec2(p.x1, p.y0) / size;
    g.advance = p.xadvance;
    atlas.glyphs.emplace(static_cast<uint32_t>(codepoints[i]), g);
  }

  atlas.texture = UploadTexture({atlas.width, atlas.height, bitmap.data(), TextureFormat::R8, false, mipmapped});
  return atlas;
}

std::vector<TextLine> Font::Layout(const FontAtlas& atlas, std::string_view utf8) const {
  std::vector<TextLine> lines(1);
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(atlas.pixelHeight));
  uint32_t previous = 0;
  float pen = 0.0f;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      lines.back().width = pen;
      lines.emplace_back();
      pen = 0.0f;
      previous = 0;
      continue;
    }
    auto it = atlas.glyphs.find(cp);
    // cp changes too, so kerning is looked up for the '?' that is drawn. Bake includes '?' in its
    // first range, so this second find succeeds.
    if (it == atlas.glyphs.end()) it = atlas.glyphs.find(cp = '?');
    if (previous)
      pen += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, int(previous), int(cp)));
    GlyphBox box = it->second.box;
    // Whole-pixel pen positions keep glyphs on the pixel grid of their atlas.
    const float x = std::round(pen);
    box.min.x += x;
    box.max.x += x;
    // Glyphs without area, such as the space, move the pen but need no quad.
    if (box.max.x > box.min.x) lines.back().glyphs.push_back(box);
    // The pen itself keeps its fraction so rounding does not add up: with advances of 7.4, glyphs
    // land at 0, 7 and 15.
    pen += it->second.advance;
    previous = cp;
  }
  lines.back().width = pen;
  return lines;
}

}  // namespace sg
