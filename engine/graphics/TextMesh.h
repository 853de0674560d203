// Text standing in the 3D world (signs, a person's "?" bubble), drawn with the UI font.
//
// The text lies in the object's own xy plane, reading along +x with +y up, so it reads correctly to a
// camera looking along the object's forward (+z) at it; it scales with the object. Lines break at '\n'.
// The anchor says which point of the text block sits at the object's origin; lines are aligned left,
// centred or right by the anchor's column.
// Scene fields: "text", "color", "characterSize", "anchor" ("upper-left", "upper-center", "upper-right",
// "middle-left", "middle-center", "middle-right", "lower-left", "lower-center", "lower-right").
#pragma once

#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/math/MathTypes.h"

namespace sg {

class TextMesh : public Renderer {
 public:
  std::string text;
  Color color;
  float characterSize = 1.0f;  // height of one line, metres before the object's scale
  std::string anchor = "middle-center";

  // The anchor as a fraction of the text block's width (0 left .. 1 right) and height (0 bottom .. 1 top);
  // an unknown anchor (logged at creation) counts as middle-center.
  Vec2 AnchorPivot() const;

  void OnCreate() override;
};

}  // namespace sg
