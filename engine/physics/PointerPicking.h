// The frame's pointer picker (Engine::SetPointerPicker): the object whose collider is first along the ray
// from the main camera through the pointer. Triggers are hit too (a view volume can take a tap), every
// layer counts, and the far plane of the camera bounds the ray. No main camera: nothing is under the pointer.
#pragma once

namespace sg {

class Engine;

// Needs InstallPhysics; call once, before the frames run.
void InstallPointerPicking(Engine& engine);

}  // namespace sg
