// The frame's pointer picker (Engine::SetPointerPicker): the object whose collider is first along the ray
// from the main camera through the pointer. Triggers are hit too (a view volume can take a tap), every
// layer counts but kIgnoreRaycastLayer, and the far plane of the camera bounds the ray. No main camera:
// nothing is under the pointer.
#pragma once

namespace sg {

// Colliders on this layer are never under the pointer: volumes that only detect, lying over what the
// finger takes (a basket's opening over the fruit inside it).
inline constexpr int kIgnoreRaycastLayer = 2;

class Engine;

// Needs InstallPhysics; call once, before the frames run.
void InstallPointerPicking(Engine& engine);

}  // namespace sg
