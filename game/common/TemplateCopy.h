// Copies of templates. Scenes keep their templates (effects, markers, rings, popups) hidden, and a copy
// takes its template's active flag, so the copy is shown here: what is copied is meant to be seen.
#pragma once

#include <optional>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

// Copies `templateObject` at a world placement, under `parent` when one is given (the copy keeps that
// world placement), and shows the copy. With `destroyAfter` the copy is destroyed that many scaled
// seconds later (0: at the end of this frame). Null, logged, when the scene sets no template.
SceneObject* SpawnShown(Engine& engine, const SceneObject* templateObject, Vec3 position, Quat rotation = kQuatIdentity,
                        SceneObject* parent = nullptr, std::optional<float> destroyAfter = std::nullopt);

}  // namespace sg
