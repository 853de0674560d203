#include "app/autoplay/LaunchSight.h"

#include <algorithm>

#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg::autoplay {

std::vector<SceneObject*> MarkedPeople(Engine& engine) {
  std::vector<SceneObject*> marked;
  for (SceneObject* person : engine.FindAllWithTag("People"))
    if (Shown(person->FindChild("ArrowButtomRed(Clone)"))) marked.push_back(person);
  return marked;
}

SceneObject* NearestMarked(Engine& engine, Vec3 from) {
  SceneObject* nearest = nullptr;
  float best = 0.0f;
  for (SceneObject* person : MarkedPeople(engine)) {
    const float d = glm::length(person->transform.Position() - from);
    if (!nearest || d < best) {
      nearest = person;
      best = d;
    }
  }
  return nearest;
}

std::optional<Vec3> WhereItComesDown(const std::vector<Vec3>& path, float height) {
  if (path.empty()) return std::nullopt;
  const auto top = std::max_element(path.begin(), path.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
  for (auto it = std::next(top); it != path.end(); ++it) {
    if (it->y > height) continue;
    const Vec3 above = *std::prev(it);
    const float t = (above.y - height) / std::max(1e-6f, above.y - it->y);
    return above + (*it - above) * t;
  }
  return path.back();
}

}  // namespace sg::autoplay
