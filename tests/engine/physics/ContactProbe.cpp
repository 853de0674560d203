/*
 * Registers the contact probe as a component, apart from its shared header.
 */
#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace sg::physics_test {

SG_REGISTER_COMPONENT(ContactProbe, t) {}

}  // namespace sg::physics_test
