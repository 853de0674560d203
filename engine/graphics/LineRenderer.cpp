/*
 * Turns a line's scene fields into drawable data: OnCreate parses the raw JSON into the material,
 * and WorldPositions computes the points anew on each call.
 */
#include "engine/graphics/LineRenderer.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace sg {

SG_REGISTER_COMPONENT(LineRenderer, t) {
  t.Field("positions", &LineRenderer::positions);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("material", &LineRenderer::sceneMaterial);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  const Mat4 toWorld = GetTransform().WorldMatrix();
  std::vector<Vec3> out;
  out.reserve(positions.size());
  // With w = 1 the matrix's translation applies to the point too.
  for (const Vec3& p : positions) out.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
  return out;
}

void LineRenderer::OnCreate() {
  if (sceneMaterial->is_null()) return;
  std::string error;
  if (!ParseMaterial(sceneMaterial, material, error)) {
    Log::Error("LineRenderer on \"" + Object().name + "\": material: " + error);
  }
  // Cleared after a failed parse too, so the scene's value is read at most once.
  sceneMaterial = JsonValue();
}

}  // namespace sg
