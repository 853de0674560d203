/*
 * Gives the engine a callback that looks up the main camera and casts a new ray on every pick,
 * keeping no state between calls.
 */
#include "engine/physics/PointerPicking.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace sg {

void InstallPointerPicking(Engine& engine) {
  engine.SetPointerPicker([](Engine& e, Vec2 screen) -> SceneObject* {
    const Camera* camera = Camera::Main(e);
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    RaycastHit hit;
    // Layer 2 clears bit value 4 and leaves the other layers hittable.
    const uint32_t layers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
    if (!Raycast(e, ray.origin, ray.direction, camera->farClipPlane, hit, layers)) return nullptr;
    return hit.object;
  });
}

}  // namespace sg
