// A box collider: edge lengths `size` around `center`, in the object's own axes and units.
#pragma once

#include "engine/physics/Collider.h"

namespace sg {

class BoxCollider : public Collider {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  ColliderShape Shape() const override;
};

}  // namespace sg
