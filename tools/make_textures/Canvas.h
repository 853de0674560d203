// A square RGBA picture that the texture maker paints with anti-aliased shapes and writes as a PNG.
//
// Coordinates are the picture's own: (0, 0) bottom-left, (1, 1) top-right. The game loads a PNG with its
// top row at v = 1, so a picture drawn here lands on a mesh exactly as the mesh's UVs say.
// Shapes are signed distance functions (Sdf.h): negative inside, in picture units. Each edge is blended
// over `soft` pixels (one by default), which keeps edges clean at any size; a large `soft` makes a
// blurred shape, used for drop shadows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace sg {

// A straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// "#rrggbb" with an alpha; a malformed string gives magenta, which shows at once in a picture.
Rgba Hex(const char* hex, float alpha = 1.0f);
// Linear blend of every channel, t in 0..1.
Rgba Mix(Rgba a, Rgba b, float t);

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<Rgba(glm::vec2)>;

class Canvas {
 public:
  explicit Canvas(int size);  // transparent to start with

  int Size() const { return size_; }
  float Pixel() const { return 1.0f / static_cast<float>(size_); }  // one pixel in picture units

  // Paints over what is there, where the shape is.
  void Fill(const Sdf& shape, Rgba colour, float soft = 1.0f);
  void Fill(const Sdf& shape, const Paint& paint, float soft = 1.0f);
  // A line `width` wide centred on the shape's edge.
  void Stroke(const Sdf& shape, float width, Rgba colour);

  // Straight colour of one pixel; row 0 is the top row, as in the PNG.
  Rgba At(int x, int y) const;
  // False with `error` set when the file cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  static constexpr int kBleedPixels = 8;

  // The point of the picture at the centre of that pixel.
  glm::vec2 PointOf(int x, int y) const;
  std::vector<Rgba> StraightWithBledEdges() const;
  // Runs `blend` on every pixel the shape covers, with its coverage 0..1.
  void Cover(const Sdf& shape, float soft, const std::function<void(glm::vec2, float, Rgba&)>& blend);

  int size_;
  std::vector<Rgba> pixels_;  // premultiplied, row 0 at the top
};

}  // namespace sg
