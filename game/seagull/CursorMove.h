// A picture that follows the mouse pointer on the canvas, offset by (x, -y): it tilts by 40 degrees while
// the primary button is held and takes its second colour while the space key is held.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class CursorMove : public Component {
 public:
  float x = 0.0f;        // added to the pointer's x, in screen pixels
  float y = 0.0f;        // subtracted from the pointer's y
  std::vector<Color> c;  // c[0] normal colour, c[1] while space is held

  void OnFrame() override;

 private:
  bool warnedColours_ = false;
};

}  // namespace sg
