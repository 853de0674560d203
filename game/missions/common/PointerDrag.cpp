/*
 * Converts between screen and world so that an object keeps its place relative to the pointer.
 * Grab stores depth, scale and offset, and Follow reuses all three until the hold ends.
 */
#include "game/missions/common/PointerDrag.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"

namespace sg {

bool PointerDrag::OnScreen(const Engine& engine, Vec2 point) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x <= engine.screenSize.x && point.y <= engine.screenSize.y;
}

bool PointerDrag::Grab(Engine& engine, Vec3 position, float depthScale) {
  // An earlier hold ends first, so a failed Grab leaves nothing held.
  held_ = false;
  const Camera* camera = Camera::Main(engine);
  const Vec2 pointer = engine.input.pointer.position;
  if (!camera || !OnScreen(engine, pointer)) return false;
  depthScale_ = depthScale;
  depth_ = camera->WorldToScreenPoint(position).z;
  // Measured at the scaled depth that Follow uses (depth 5, scale 2: 10), so an unmoved pointer
  // gives back the same position.
  offset_ = position - camera->ScreenToWorldPoint(Vec3(pointer, depth_ * depthScale_));
  held_ = true;
  return true;
}

bool PointerDrag::Follow(Engine& engine, Vec3& position) {
  const Camera* camera = held_ ? Camera::Main(engine) : nullptr;
  const Vec2 pointer = engine.input.pointer.position;
  if (!camera || !OnScreen(engine, pointer)) {
    held_ = false;
    return false;
  }
  position = camera->ScreenToWorldPoint(Vec3(pointer, depth_ * depthScale_)) + offset_;
  return true;
}

}  // namespace sg
