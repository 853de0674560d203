/*
 * Chooses whom to throw at and works out where a throw lands. NextTarget takes its candidates from
 * MarkedPeople and records each choice in the caller's `tries` map, so repeated calls spread over
 * the people still marked. WhereItComesDown needs only the points it is given.
 */
#include "app/autoplay/LaunchSight.h"

#include <algorithm>

#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg::autoplay {

uint64_t ObjectKey(const SceneObject& object) {
  const HandleId id = object.Id();
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

std::vector<SceneObject*> MarkedPeople(Engine& engine) {
  std::vector<SceneObject*> marked;
  for (SceneObject* person : engine.FindAllWithTag("People"))
    if (Shown(person->FindChild("ArrowButtomRed(Clone)"))) marked.push_back(person);
  return marked;
}

SceneObject* NextTarget(Engine& engine, Vec3 from, std::map<uint64_t, int>& tries) {
  SceneObject* chosen = nullptr;
  const auto better = [&](SceneObject* a, SceneObject* b) {
    // Indexing inserts a zero for a person not met before, so newcomers go ahead of anyone already
    // tried.
    const int ta = tries[ObjectKey(*a)], tb = tries[ObjectKey(*b)];
    if (ta != tb) return ta < tb;
    return glm::length(a->transform.Position() - from) < glm::length(b->transform.Position() - from);
  };
  for (SceneObject* person : MarkedPeople(engine))
    if (!chosen || better(person, chosen)) chosen = person;
  if (chosen) ++tries[ObjectKey(*chosen)];
  return chosen;
}

std::optional<Vec3> WhereItComesDown(const std::vector<Vec3>& path, float height) {
  if (path.empty()) return std::nullopt;
  const auto top = std::max_element(path.begin(), path.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
  for (auto it = std::next(top); it != path.end(); ++it) {
    if (it->y > height) continue;
    const Vec3 above = *std::prev(it);
    // Share of the step at which `height` is crossed: from y 3 down to 1 with height 2, t is 0.5.
    // The floor keeps the divisor above zero.
    const float t = (above.y - height) / std::max(1e-6f, above.y - it->y);
    return above + (*it - above) * t;
  }
  return path.back();
}

}  // namespace sg::autoplay
