// Internal to engine/physics: Bullet's collision dispatcher, asking PairFilter's narrowphase rule about
// every overlapping pair before Bullet looks at the shapes.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace sg::physics_detail {

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace sg::physics_detail
