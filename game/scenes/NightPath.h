// The waypoints of the night interlude's camera flight: the path object's children, in their order.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class NightPath : public Component {
 public:
  int Count() const;
  // The world position of waypoint `index` (0 <= index < Count()).
  Vec3 Point(int index) const;
};

}  // namespace sg
