// A text widget: a string drawn inside the element's rectangle (UiRect.h).
//
// Lines break at "\n" only: nothing wraps or clips.
#pragma once

#include <string>

#include "engine/ui/UiGraphic.h"

namespace sg {

class Text : public UiGraphic {
 public:
  Text() { raycastTarget = false; }  // labels let the pointer through to what they label

  std::string text;
  float fontSize = 48.0f;      // line height in canvas units
  Vec2 alignment{0.5f, 0.5f};  // where the text block sits in the rectangle: (0, 1) top-left, (0.5, 0.5) centred
};

}  // namespace sg
