/*
 * Projects the target's marked point to the screen each frame and, when it falls outside the
 * canvas, slides the arrow along the line from the centre to that point until it meets the margin.
 * EdgePlacement does the geometry without touching the scene; OnAfterFrame applies its result.
 */
#include "game/seagull/TargetPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"

namespace sg {

bool TargetPointer::EdgePlacement(Vec3 screen, Vec2 screenSize, float margin, Vec2& canvasPoint, float& degrees) {
  const CanvasMapping mapping = CanvasMapping::ForScreen(screenSize);
  const Vec2 size = CanvasMapping::kCanvasSize;
  const Vec2 centre = size * 0.5f;
  const Vec2 point = mapping.ToCanvas(Vec2(screen));
  const bool ahead = screen.z > 0.0f;
  if (ahead && point.x >= 0.0f && point.x <= size.x && point.y >= 0.0f && point.y <= size.y) return false;
  // NOTE: a point behind the camera comes out mirrored through the centre of the screen.
  Vec2 direction = ahead ? point - centre : centre - point;
  // A point straight behind the camera gives no direction; the arrow then points down.
  if (glm::length(direction) < 1e-3f) direction = {0.0f, -1.0f};
  const Vec2 half = centre - Vec2(margin);
  // The tighter axis decides: with half (430, 850) and direction (860, 425) the ratios are 0.5 and
  // 2, so the arrow lands at (430, 212.5) from the centre. The 1e-3 floor avoids dividing by zero.
  const float scale =
      std::min(half.x / std::max(std::abs(direction.x), 1e-3f), half.y / std::max(std::abs(direction.y), 1e-3f));
  canvasPoint = centre + direction * scale;
  degrees = glm::degrees(std::atan2(direction.y, direction.x));
  return true;
}

void TargetPointer::OnAfterFrame() {
  Engine& engine = GetEngine();
  SceneObject* target = Target.Get();
  const Camera* camera = target ? Camera::Showing(engine) : nullptr;
  Vec2 point;
  float degrees = 0.0f;
  // Order matters: without a target the camera is null too, so the test ends before `target` is
  // dereferenced.
  if (!camera || !target->ActiveInHierarchy() ||
      !EdgePlacement(camera->WorldToScreenPoint(target->transform.Position() + Vec3(0.0f, offset, 0.0f)),
                     engine.screenSize, margin, point, degrees)) {
    ShowArrow(false);
    return;
  }
  UiRect::SetCanvasPosition(Object(), point);
  GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  ShowArrow(true);
}

void TargetPointer::ShowArrow(bool show) {
  if (SceneObject* arrow = Object().Child(0)) arrow->SetActive(show);
}

SG_REGISTER_COMPONENT(TargetPointer, t) {
  t.Field("Target", &TargetPointer::Target);
  t.Field("offset", &TargetPointer::offset);
  t.Field("margin", &TargetPointer::margin);
}

}  // namespace sg
