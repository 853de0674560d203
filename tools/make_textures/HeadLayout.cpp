#include "tools/make_textures/HeadLayout.h"

namespace sg::head {
namespace {

constexpr float kDegreesPerU = 360.0f;
constexpr float kDegreesPerV = 180.0f;
// NOTE: one picture unit is 360 degrees across but 180 degrees up, so no single factor turns a distance
// in degrees back into picture units; their mean keeps the edge blend between one half and two pixels.
constexpr float kDegreesPerUnit = 270.0f;

}  // namespace

glm::vec2 ToPicture(glm::vec2 degrees) { return {kFrontU - degrees.x / kDegreesPerU, 0.5f + degrees.y / kDegreesPerV}; }

Sdf OnHead(const Sdf& shapeInDegrees) {
  return [=](glm::vec2 p) {
    const glm::vec2 degrees((kFrontU - p.x) * kDegreesPerU, (p.y - 0.5f) * kDegreesPerV);
    return shapeInDegrees(degrees) / kDegreesPerUnit;
  };
}

}  // namespace sg::head
