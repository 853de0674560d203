// Internal to engine/physics: what a world keeps for each collider and rigid body in it, and how Bullet's
// collision objects point back at them (user index = HostKind, user pointer = the entry).
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace sg {

class RigidBody;
class SceneObject;

namespace physics_detail {

class PhysicsShared;
struct BodyEntry;

enum class HostKind : int { None = 0, Body = 1, Collider = 2 };

enum class Placement {
  None,           // not in Bullet yet (waiting for the next sync, or without a shape)
  CompoundChild,  // a solid collider in its body's compound shape
  Object,         // its own collision object: a trigger, or a static solid
};

struct ColliderEntry {
  Collider* collider = nullptr;
  PhysicsShared* shared = nullptr;
  size_t index = 0;            // in the world's list
  BodyEntry* owner = nullptr;  // nearest body at or above the collider; null: static
  // As placed in Bullet:
  Placement placement = Placement::None;
  BodyEntry* placedIn = nullptr;  // the compound holding it (CompoundChild)
  bool trigger = false;
  int layer = 0;
  ColliderShape shape;  // as built (points copied below)
  std::vector<Vec3> points;
  Vec3 scale{1.0f};
  bool built = false;
  bool warnedNoShape = false;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;                // Placement::Object
  Mat4 lastWorld{0.0f};                                     // Placement::Object: the world matrix placed
  btTransform childTransform = btTransform::getIdentity();  // CompoundChild: in the body's frame
  Mat4 lastChain{0.0f};  // CompoundChild: local matrices from below the body down to the collider
  Vec3 lastBodyScale{0.0f};
  int childIndex = -1;
  std::vector<const SceneObject*> chain;  // the collider's object and its parents, as last resolved
  std::vector<uint64_t> pairKeys;         // pairs touching at the last step (ContactTracker)
};

struct BodyEntry {
  RigidBody* rigidBody = nullptr;
  size_t index = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderEntry*> children;  // in compound order
  std::vector<ColliderEntry*> owned;     // every collider whose owner this is (children and triggers)
  bool massDirty = true;                 // the shape changed since the inertia was computed
  // NOTE: a body of one collider at its origin uses that collider's shape itself, saving Bullet a compound
  // per contact. Leaving that (a second collider, an offset, a new shape) costs a pass over the world's
  // cached pairs, so it happens once: the body keeps the compound from then on.
  bool direct = false;
  bool compoundOnly = false;
  // Settings as applied (the RigidBody's field values).
  float mass = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  int constraints = 0;
  // The object's world pose and Bullet's transform as last synced either way.
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform lastBullet = btTransform::getIdentity();
  int depth = 0;            // parents above the object, for writing parents back before children
  Vec3 stepVelocity{0.0f};  // at the start of the last step: what its contacts were found with
};

}  // namespace physics_detail
}  // namespace sg
