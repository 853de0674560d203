// A run of triangles of a DynamicMesh drawn with the unlit program in one look: texture, shape mode and,
// for UI images, the fill (the same rule as Image::IsFilledAt). UnlitPrograms draws it.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Shaders.h"
#include "engine/ui/Image.h"

namespace sg {

struct UnlitBatch {
  int first = 0;  // vertices
  int count = 0;
  unsigned texture = 0;
  ShaderMode mode = ShaderMode::Texture;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  int fillOrigin = 0;       // radial: 0..3
  bool fillClockwise = true;
  Vec2 rectPixels{1.0f};  // the quad's size on screen, for the drawn shapes

  // Whether `next` can be drawn as part of this batch (same look, vertices following on).
  bool Joins(const UnlitBatch& next) const;
};

}  // namespace sg
