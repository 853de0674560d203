// How the 1080 x 1920 portrait canvas sits on the screen: scaled uniformly to fit and centred, so a screen
// of another shape gets bars on two sides (letterboxing).
//
// Canvas units and screen pixels both have the origin at the bottom-left corner and y up.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

struct CanvasMapping {
  static constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

  float scale = 1.0f;  // pixels per canvas unit
  Vec2 offset{0.0f};   // screen position of the canvas origin, pixels

  // For a screen of this size in pixels; a degenerate screen maps everything to its origin (scale 0).
  static CanvasMapping ForScreen(Vec2 screenSize);

  // NOTE: with scale 0 every screen point maps to the canvas origin.
  Vec2 ToCanvas(Vec2 screen) const;
  Vec2 ToScreen(Vec2 canvas) const { return offset + canvas * scale; }
};

}  // namespace sg
