// What the autoplayer sees of a launch mission (throw-poop, save-people, cannon): the people still marked
// as targets, the one to go for, and where a path through the air comes down.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

namespace autoplay {

// An object's key for remembering it: its handle's slot and generation (slots are reused by objects made
// later, generations are not).
uint64_t ObjectKey(const SceneObject& object);

// The people whose target marker ("ArrowButtomRed(Clone)") still shows.
std::vector<SceneObject*> MarkedPeople(Engine& engine);

// Of those, the one tried least so far, the nearest to `from` among equals, and counts it as tried once
// more; null when nobody is marked. `tries` is kept by the caller, by ObjectKey.
SceneObject* NextTarget(Engine& engine, Vec3 from, std::map<uint64_t, int>& tries);

// Where a path (points in time order, world space) first comes down through `height` after its highest
// point; its last point when it ends above that height; nothing for an empty path.
std::optional<Vec3> WhereItComesDown(const std::vector<Vec3>& path, float height);

}  // namespace autoplay
}  // namespace sg
