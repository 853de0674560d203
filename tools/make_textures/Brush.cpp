/*
 * Builds the shared look by painting a shape several times, from back to front: later fills cover
 * earlier ones, so the order of calls is the layering.
 */
#include "tools/make_textures/Brush.h"

#include <algorithm>

namespace sg::brush {

void DropShadow(Canvas& canvas, const Sdf& shape, float strength) {
  // The blur is given in pixels, so it scales with the canvas: 5.12 pixels at size 256.
  canvas.Fill(sdf::Move(sdf::Grow(shape, 0.004f), {0.0f, -0.022f}), Rgba{0.0f, 0.0f, 0.0f, strength},
              0.02f * static_cast<float>(canvas.Size()));
}

void Sticker(Canvas& canvas, const Sdf& shape, const Paint& fill, Rgba outline, float width) {
  // The shadow is cast by the outlined shape, otherwise the outline would hide most of it.
  DropShadow(canvas, sdf::Grow(shape, width));
  canvas.Fill(sdf::Grow(shape, width), outline);
  canvas.Fill(shape, fill);
}

void Sticker(Canvas& canvas, const Sdf& shape, Rgba fill, Rgba outline, float width) {
  Sticker(
      canvas, shape, [fill](glm::vec2) { return fill; }, outline, width);
}

Paint Vertical(Rgba bottom, Rgba top, float y0, float y1) {
  return [=](glm::vec2 p) { return Mix(bottom, top, (p.y - y0) / std::max(y1 - y0, 1e-4f)); };
}

void Gloss(Canvas& canvas, const Sdf& shape, float alpha) {
  // What the inset shape keeps outside a copy moved down and right: a crescent along its upper left.
  const Sdf inner = sdf::Grow(shape, -0.035f);
  canvas.Fill(sdf::Subtract(inner, sdf::Move(sdf::Grow(shape, 0.02f), {0.06f, -0.09f})), Rgba{1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace sg::brush
