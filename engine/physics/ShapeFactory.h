// Internal to engine/physics: Bullet shapes from collider descriptions, with the object's scale baked in.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace sg::physics_detail {

// Null for Kind::None or a hull without points. `scale` is the object's world (lossy) scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale);

// Whether `shape` (with its points) equals a description built earlier, whose points were copied.
bool SameShape(const ColliderShape& shape, const ColliderShape& built, const std::vector<Vec3>& builtPoints);

}  // namespace sg::physics_detail
