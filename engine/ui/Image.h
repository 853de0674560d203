// An image widget: a picture (or a plain tinted rectangle) filling the element's rectangle, optionally
// only a part of it (health bars, gauges, progress rings).
//
// Fill: with fillMethod "Horizontal" or "Vertical" the drawn part grows from the side named by fillOrigin
// in proportion to fillAmount; with "Radial" a pie slice grows around the centre from the direction named
// by fillOrigin. "None" (the default) draws the whole picture whatever fillAmount says.
#pragma once

#include <string>

#include "engine/ui/UiGraphic.h"

namespace sg {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public UiGraphic {
 public:
  std::string sprite;               // picture name; empty draws the tint as a plain rectangle
  std::string fillMethod = "None";  // "None", "Horizontal", "Vertical" or "Radial"
  float fillAmount = 1.0f;          // 0..1 (values outside are clamped)
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial fill only

  // The fill method named by fillMethod; None for an unknown name (logged when the image is created).
  FillMethod Method() const;
  // Whether the point of the rectangle at `uv` (0..1 each way, origin bottom-left) is drawn.
  bool IsFilledAt(Vec2 uv) const;

  void OnCreate() override;
};

}  // namespace sg
