/*
 * Merges two input sources into one steering vector; the joystick wins whenever its direction is
 * not exactly zero.
 */
#include "game/common/SteerInput.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"

namespace sg {

Vec2 SteerAxes(const Engine& engine, const Joystick* stick) {
  const Vec2 thumb = stick ? stick->Direction() : Vec2(0.0f);
  if (thumb != Vec2(0.0f)) return thumb;
  Vec2 axes(engine.input.Axis("Horizontal"), engine.input.Axis("Vertical"));
  const float length = glm::length(axes);
  // Two full axes (1, 1) have length 1.41 and become about (0.71, 0.71). Shorter input keeps its
  // size, and zero is never divided.
  return length > 1.0f ? axes / length : axes;
}

}  // namespace sg
