/*
 * Instantiates a template, switches the copy on and can schedule its end; a missing template gives
 * null, so callers check the result.
 */
#include "game/common/TemplateCopy.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {

SceneObject* SpawnShown(Engine& engine, const SceneObject* templateObject, Vec3 position, Quat rotation,
                        SceneObject* parent, std::optional<float> destroyAfter) {
  if (!templateObject) {
    Log::Warning("a template to copy (an effect, a marker or a popup) is not set in the scene; nothing copied");
    return nullptr;
  }
  SceneObject& copy = engine.Instantiate(*templateObject, position, rotation, parent);
  copy.SetActive(true);
  // Tests whether a delay was given, not its value, so 0 still destroys.
  if (destroyAfter) engine.Destroy(&copy, *destroyAfter);
  return &copy;
}

}  // namespace sg
