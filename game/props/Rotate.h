// A spinner: turns its object about one of its own axes by `speed` degrees every frame (fans, wheels, the
// lighthouse lamp). NOTE: the turn is per frame, not per second, so the spin rate follows the frame rate.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class Rotate : public Component {
 public:
  void OnFrame() override;

  float speed = 0.0f;  // degrees per frame
  // The axis: `yx` turns about x and y together, else `y`, else `x`; none set turns about z. `yx` wins over
  // `y`, and `y` over `x`.
  bool x = false;
  bool y = false;
  bool yx = false;
};

}  // namespace sg
