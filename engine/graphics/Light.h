// A light for the renderer: directional (the sun: parallel rays along the object's forward, +z) or point
// (from the object's position, fading to nothing at `range`).
//
// Scene fields: "type" ("directional" or "point"), "color", "intensity", "range".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  std::string type = "directional";
  Color color;
  float intensity = 1.0f;  // multiplies color
  float range = 10.0f;     // metres, point lights only

  // `type` read; anything unknown counts as directional (and was logged at creation).
  LightType Kind() const;

  void OnCreate() override;
};

}  // namespace sg
