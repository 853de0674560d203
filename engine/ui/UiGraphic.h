// What every drawn user-interface element has: a tint and whether it catches the pointer.
//
// Text and Image derive from it. A graphic with raycastTarget catches the pointer over its rectangle even
// when fully transparent, and so keeps the pointer from the elements below it (UiSystem.h).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class UiGraphic : public Component {
 public:
  Color color;  // multiplies the picture or the glyphs; alpha 0 is invisible but still catches the pointer
  bool raycastTarget = true;

 protected:
  UiGraphic() = default;
  UiGraphic(const UiGraphic&) = default;
};

}  // namespace sg
