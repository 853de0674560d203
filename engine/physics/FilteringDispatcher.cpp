/*
 * Lets a pair through when both Bullet's own test and PairFilter::CollideObjects agree, with
 * Bullet's test asked first.
 */
#include "engine/physics/FilteringDispatcher.h"

#include "engine/physics/PairFilter.h"

namespace sg::physics_detail {

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  return btCollisionDispatcher::needsCollision(body0, body1) && PairFilter::CollideObjects(*body0, *body1);
}

}  // namespace sg::physics_detail
