// What the autoplayer sees of a launch mission (throw-poop, save-people, cannon): the people still marked
// as targets, the one to go for, and where a path through the air comes down.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

namespace autoplay {

// The people whose target marker ("ArrowButtomRed(Clone)") still shows.
std::vector<SceneObject*> MarkedPeople(Engine& engine);

// Of those, the one nearest to `from`; null when nobody is marked.
SceneObject* NearestMarked(Engine& engine, Vec3 from);

// Where a path (points in time order, world space) first comes down through `height` after its highest
// point; its last point when it ends above that height; nothing for an empty path.
std::optional<Vec3> WhereItComesDown(const std::vector<Vec3>& path, float height);

}  // namespace autoplay
}  // namespace sg
