// The texture maker's house style, shared by the icon and emoji recipes: a soft drop shadow, a dark
// outline around a flat or shaded fill, and a glossy highlight. Keeping them here keeps every icon alike.
#pragma once

#include "tools/make_textures/Canvas.h"
#include "tools/make_textures/Sdf.h"

namespace sg::brush {

constexpr float kOutline = 0.028f;  // outline width, picture units

// A blurred, darkened copy of the shape, a little below it.
void DropShadow(Canvas& canvas, const Sdf& shape, float strength = 0.3f);
// Shadow, then the outline, then the fill inside it.
void Sticker(Canvas& canvas, const Sdf& shape, const Paint& fill, Rgba outline, float width = kOutline);
void Sticker(Canvas& canvas, const Sdf& shape, Rgba fill, Rgba outline, float width = kOutline);
// Light at the top, dark at the bottom, between heights y0 (bottom) and y1 (top).
Paint Vertical(Rgba bottom, Rgba top, float y0, float y1);
// A white sheen along the shape's upper-left edge.
void Gloss(Canvas& canvas, const Sdf& shape, float alpha = 0.35f);

}  // namespace sg::brush
