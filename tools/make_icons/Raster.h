// A small anti-aliased painter for flat cartoon icons: shapes filled in order over a transparent square,
// each optionally with a dark outline drawn behind everything (so touching shapes read as one figure).
//
// Coordinates are in a 128 x 128 box whatever the picture's size, origin top-left, y down, as an artist
// sketches; every pixel is sampled 4 x 4 times. Colours are sRGB bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace icons {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};
Rgba Hex(const char* hex);  // "#rrggbb"

struct Point {
  float x = 0.0f, y = 0.0f;
};

// Whether a point is inside the shape grown by `grow` (for its outline).
using Shape = std::function<bool(float x, float y, float grow)>;

Shape Ellipse(float cx, float cy, float rx, float ry);
// Rectangle from (x0, y0) to (x1, y1) with rounded corners of `radius`.
Shape Box(float x0, float y0, float x1, float y1, float radius = 0.0f);
Shape Polygon(std::vector<Point> points);
// A stroke of width 2 r along the segment, round ends.
Shape Stroke(Point a, Point b, float r);
// Points in `a` but not in `b` (b never grows).
Shape Minus(Shape a, Shape b);
// The upper half (y <= cut) of a shape.
Shape Above(Shape s, float cut);

class Raster {
 public:
  explicit Raster(int size);

  // Queues a shape; Paint draws the outlines of every outlined shape first, then every fill in order.
  void Add(Shape shape, Rgba color, bool outline = true);
  void Paint(Rgba outlineColor = Hex("#1d3557"), float outlineWidth = 3.5f);
  // A vertical blend from `top` to `bottom` over rows y0..y1 (in the 128 box), under what Paint draws.
  void Gradient(float y0, float y1, Rgba top, Rgba bottom);
  // False, with the reason in `error`, when the file cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  struct Item {
    Shape shape;
    Rgba color;
    bool outline;
  };
  void Fill(const Shape& shape, Rgba color, float grow);

  int size_;
  std::vector<float> pixels_;  // premultiplied RGBA, 0..1
  std::vector<Item> items_;
};

}  // namespace icons
