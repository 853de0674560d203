/*
 * Computes the uniform scale and centring offset between screen and canvas.
 */
#include "engine/ui/CanvasMapping.h"

#include <algorithm>

namespace sg {

CanvasMapping CanvasMapping::ForScreen(Vec2 screenSize) {
  CanvasMapping m;
  m.scale = std::max(0.0f, std::min(screenSize.x / kCanvasSize.x, screenSize.y / kCanvasSize.y));
  // A 1080 x 2400 screen gives scale 1 and offset (0, 240).
  m.offset = (screenSize - kCanvasSize * m.scale) * 0.5f;
  return m;
}

Vec2 CanvasMapping::ToCanvas(Vec2 screen) const {
  if (scale <= 0.0f) return Vec2(0.0f);
  return (screen - offset) / scale;
}

}  // namespace sg
