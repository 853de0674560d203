/*
 * Paints signed distance shapes into a premultiplied pixel buffer and writes it as a
 * straight-alpha PNG. The Fill overloads pass through Cover, which turns distance into coverage,
 * and then blend with Over; Stroke first turns a shape into a band and fills that. WritePng
 * divides the alpha out again, bleeds colours into transparent pixels and rounds to bytes. The
 * buffer itself stays premultiplied, so painting can go on after a write.
 */
#include "tools/make_textures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image_write.h>

namespace sg {
namespace {

// Returns -1 for a character that is no hex digit, which Hex turns into magenta.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Premultiplied source over premultiplied destination.
void Over(Rgba& dst, Rgba src) {
  // Half-covering red over opaque blue keeps 0.5 of the blue and gives (0.5, 0, 0.5, 1).
  const float keep = 1.0f - src.a;
  dst.r = src.r + dst.r * keep;
  dst.g = src.g + dst.g * keep;
  dst.b = src.b + dst.b * keep;
  dst.a = src.a + dst.a * keep;
}

// Coverage scales alpha before the colour is multiplied, so an edge pixel acts like a more
// transparent one.
Rgba Premultiplied(Rgba c, float coverage) {
  const float a = c.a * coverage;
  return {c.r * a, c.g * a, c.b * a, a};
}

}  // namespace

Rgba Hex(const char* hex, float alpha) {
  const Rgba magenta{1.0f, 0.0f, 1.0f, alpha};
  // The length check guarantees that the digit reads below stay inside the string.
  if (!hex || std::strlen(hex) != 7 || hex[0] != '#') return magenta;
  float channel[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return magenta;
    // Two digits make one byte: "80" is 8 x 16 + 0 = 128, or about 0.502.
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channel[0], channel[1], channel[2], alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A size below 1 becomes 1, so Pixel never divides by zero. `size_` must be declared before
// `pixels_`, whose length is computed from it.
Canvas::Canvas(int size) : size_(std::max(size, 1)), pixels_(static_cast<size_t>(size_) * size_, Rgba{0, 0, 0, 0}) {}

glm::vec2 Canvas::PointOf(int x, int y) const {
  const float s = static_cast<float>(size_);
  // Adding 0.5 samples the pixel's centre, and y is flipped because row 0 is the top: in a 4-pixel
  // picture, pixel (0, 0) is at (0.125, 0.875).
  return {(static_cast<float>(x) + 0.5f) / s, 1.0f - (static_cast<float>(y) + 0.5f) / s};
}

void Canvas::Cover(const Sdf& shape, float soft, const std::function<void(glm::vec2, float, Rgba&)>& blend) {
  // The blend's width in picture units; the floor keeps the division below defined when `soft` is
  // 0.
  const float edge = Pixel() * std::max(soft, 0.01f);
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const glm::vec2 p = PointOf(x, y);
      // Coverage is one half on the edge itself and reaches 1 and 0 half a blend width inside and
      // outside it. This relies on `shape` returning a true distance; a scaled one would sharpen
      // or blur the edge.
      const float coverage = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
      if (coverage > 0.0f) blend(p, coverage, pixels_[static_cast<size_t>(y) * size_ + x]);
    }
  }
}

void Canvas::Fill(const Sdf& shape, Rgba colour, float soft) {
  Cover(shape, soft, [&](glm::vec2, float coverage, Rgba& dst) { Over(dst, Premultiplied(colour, coverage)); });
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float soft) {
  Cover(shape, soft, [&](glm::vec2 p, float coverage, Rgba& dst) { Over(dst, Premultiplied(paint(p), coverage)); });
}

void Canvas::Stroke(const Sdf& shape, float width, Rgba colour) {
  const float half = 0.5f * width;
  // The absolute distance less half the width is negative within a band on both sides of the edge,
  // so the line grows equally inwards and outwards.
  Fill([&](glm::vec2 p) { return std::abs(shape(p)) - half; }, colour);
}

Rgba Canvas::At(int x, int y) const {
  const Rgba& p = pixels_[static_cast<size_t>(y) * size_ + x];
  // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
  // zero.
  if (p.a <= 0.0f) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// NOTE: the game filters textures with straight alpha, so a transparent texel's colour bleeds into the
// edge next to it: transparent texels take the colour of their painted neighbours, or a white shape would
// get a dark fringe.
std::vector<Rgba> Canvas::StraightWithBledEdges() const {
  std::vector<Rgba> out(pixels_.size());
  std::vector<bool> known(pixels_.size());
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      const size_t i = static_cast<size_t>(y) * size_ + x;
      out[i] = At(x, y);
      // Pixels whose alpha is below half a byte step count as transparent, and their colour is
      // replaced by the bleed.
      known[i] = out[i].a > 0.5f / 255.0f;
    }
  for (int pass = 0; pass < kBleedPixels; ++pass) {
    // New pixels are marked in a copy, so each pass spreads colour by one ring only and the result
    // does not depend on scan order. Eight passes reach eight pixels out.
    std::vector<bool> next = known;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const size_t i = static_cast<size_t>(y) * size_ + x;
        if (known[i]) continue;
        Rgba sum{0, 0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_) continue;
            const size_t n = static_cast<size_t>(ny) * size_ + nx;
            if (!known[n]) continue;
            // Here `sum.a` counts the known neighbours and is not an alpha.
            sum.r += out[n].r, sum.g += out[n].g, sum.b += out[n].b, sum.a += 1.0f;
          }
        if (sum.a == 0.0f) continue;
        // The colour is the neighbours' plain average, while the pixel keeps its own alpha and so
        // stays invisible.
        out[i] = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, out[i].a};
        next[i] = true;
      }
    known = std::move(next);
  }
  return out;
}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
  const std::vector<Rgba> straight = StraightWithBledEdges();
  std::vector<uint8_t> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < straight.size(); ++i) {
    const Rgba& c = straight[i];
    uint8_t* out = &bytes[i * 4];
    out[0] = ToByte(c.r), out[1] = ToByte(c.g), out[2] = ToByte(c.b), out[3] = ToByte(c.a);
  }
  // The last argument is the bytes in one row: four a pixel, with no padding.
  if (!stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sg
