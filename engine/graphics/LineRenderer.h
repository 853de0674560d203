// A line drawn through a list of points, as a flat ribbon facing the camera: the aiming previews and the
// path and guide lines.
//
// Points are world positions when useWorldSpace is set, otherwise in the object's own coordinates, so the
// line moves, turns and scales with its object without being recomputed. The width goes linearly from
// startWidth at the first point to endWidth at the last, along the line's length.
// Scene fields: "positions", "useWorldSpace", "startWidth", "endWidth", "material" ({"color": ...,
// "mainTexture": ...}, Material.h; read at creation like MeshRenderer's materials).
#pragma once

#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/MathTypes.h"

namespace sg {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;  // metres
  float endWidth = 0.1f;
  Material material;  // colour and texture of the ribbon

  // The points in world space, whichever space they are kept in.
  std::vector<Vec3> WorldPositions() const;

  void OnCreate() override;

  // "material" as written in the scene: read into `material` at creation, then cleared. A bad value is
  // logged and the default stays.
  JsonValue sceneMaterial;
};

}  // namespace sg
