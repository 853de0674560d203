/*
 * Rasterises shapes into a square float image and saves it as PNG. A shape is a function that
 * tells whether a point lies inside it once its edge is pushed out by g, so one shape serves both
 * its fill, with g at 0, and its wider outline. Coordinates span 128 units whatever the pixel
 * size. Add only queues, Paint draws and empties the queue, and Gradient overwrites pixels at
 * once, so backgrounds have to be laid before Paint.
 */
#include "tools/make_icons/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <stb/stb_image_write.h>

namespace icons {
namespace {

// Samples along each side of a pixel: 4 by 4 gives edges 16 steps of coverage, and the cost grows
// with the square.
constexpr int kSamples = 4;

float SegmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // A segment of zero length counts as the point a, which also avoids dividing by zero.
  float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

Rgba Hex(const char* hex) {
  // Skips the first character unread and expects six digits: "#f4c542" gives f4, c5 and 42.
  const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
  return Rgba{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y, float g) {
    const float dx = (x - cx) / (rx + g), dy = (y - cy) / (ry + g);
    return dx * dx + dy * dy <= 1.0f;
  };
}

Shape Box(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y, float g) {
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // Measures from the box shrunk by the radius, which rounds the corners. For Box(22, 80, 106,
    // 100, 8) the point (106, 100) gives 8 and 8, a distance of 11.3, which is 3.3 beyond the
    // radius and so outside.
    const float qx = std::abs(x - (x0 + x1) / 2) - hx + radius, qy = std::abs(y - (y0 + y1) / 2) - hy + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    return outside - radius <= g;
  };
}

Shape Polygon(std::vector<Point> points) {
  return [points](float x, float y, float g) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      // Each edge crossed to the right of the point flips the result. Horizontal edges fail the
      // first test, so the division never meets a zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    if (inside || g <= 0.0f) return inside;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
      if (SegmentDistance({x, y}, points[i], points[j]) <= g) return true;
    return false;
  };
}

Shape Stroke(Point a, Point b, float r) {
  return [=](float x, float y, float g) { return SegmentDistance({x, y}, a, b) <= r + g; };
}

Shape Minus(Shape a, Shape b) {
  // The hole is tested without growth, so it keeps its size in the outline pass and gets no
  // outline along its rim.
  return [=](float x, float y, float g) { return a(x, y, g) && !b(x, y, 0.0f); };
}

Shape Above(Shape s, float cut) {
  // The cut moves down with g so that the flat side is outlined too.
  return [=](float x, float y, float g) { return y <= cut + g && s(x, y, g); };
}

Raster::Raster(int size) : size_(size), pixels_(static_cast<size_t>(size * size * 4), 0.0f) {}

void Raster::Add(Shape shape, Rgba color, bool outline) { items_.push_back({std::move(shape), color, outline}); }

void Raster::Paint(Rgba outlineColor, float outlineWidth) {
  for (const Item& item : items_)
    if (item.outline) Fill(item.shape, outlineColor, outlineWidth);
  for (const Item& item : items_) Fill(item.shape, item.color, 0.0f);
  // Emptied so that a second Paint does not draw the same shapes again.
  items_.clear();
}

void Raster::Gradient(float y0, float y1, Rgba top, Rgba bottom) {
  const float scale = 128.0f / static_cast<float>(size_);
  for (int py = 0; py < size_; ++py) {
    const float y = (static_cast<float>(py) + 0.5f) * scale;
    if (y < y0 || y > y1) continue;
    const float t = (y - y0) / std::max(y1 - y0, 1e-3f);
    for (int px = 0; px < size_; ++px) {
      float* p = &pixels_[static_cast<size_t>((py * size_ + px) * 4)];
      p[0] = (top.r + (bottom.r - top.r) * t) / 255.0f;
      p[1] = (top.g + (bottom.g - top.g) * t) / 255.0f;
      p[2] = (top.b + (bottom.b - top.b) * t) / 255.0f;
      p[3] = 1.0f;
    }
  }
}

void Raster::Fill(const Shape& shape, Rgba color, float grow) {
  const float scale = 128.0f / static_cast<float>(size_);
  const float a = color.a / 255.0f;
  const float rgb[3] = {color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a};
  for (int py = 0; py < size_; ++py) {
    for (int px = 0; px < size_; ++px) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += shape((static_cast<float>(px) + (sx + 0.5f) / kSamples) * scale,
                        (static_cast<float>(py) + (sy + 0.5f) / kSamples) * scale, grow);
      if (hits == 0) continue;
      const float cover = static_cast<float>(hits) / (kSamples * kSamples) * a;
      float* p = &pixels_[static_cast<size_t>((py * size_ + px) * 4)];
      const float keep = 1.0f - cover;
      // Pixels hold colour already multiplied by alpha. An opaque red hit by 8 of 16 samples on an
      // empty pixel stores red 0.5 and alpha 0.5.
      for (int c = 0; c < 3; ++c) p[c] = rgb[c] / std::max(a, 1e-6f) * cover + p[c] * keep;
      p[3] = cover + p[3] * keep;
    }
  }
}

bool Raster::WritePng(const std::string& path, std::string& error) const {
  std::vector<uint8_t> bytes(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const float alpha = pixels_[i + 3];
    for (int c = 0; c < 3; ++c) {
      // PNG keeps colour apart from alpha, so the multiplication is undone: 0.5 / 0.5 gives full
      // red again. Empty pixels are written as black with zero alpha.
      const float straight = alpha > 0.0f ? pixels_[i + c] / alpha : 0.0f;
      bytes[i + c] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
    }
    bytes[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  }
  if (!stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace icons
