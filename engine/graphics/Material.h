// A surface's look: a flat colour and an optional main texture, as mesh and line renderers draw it.
//
// Scenes write materials as JSON (read with ParseMaterial / ParseMaterialList):
//   {"color": [1, 0.8, 0.2], "mainTexture": "poop_body"}
// both keys optional; "color" takes the scene format's colour forms ([r, g, b], [r, g, b, a], "#rrggbb",
// "#rrggbbaa"). Game components that keep a material as a scene-set field hold it as nlohmann::json and
// parse it with these functions.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/MathTypes.h"

namespace sg {

struct Material {
  Color color;              // multiplies the texture; opaque white by default
  std::string mainTexture;  // texture name (content/textures/<name>.png); empty: none
  friend bool operator==(const Material&, const Material&) = default;
};

// False with `error` set (naming the offending key) when the JSON is not a material; `out` is then
// unchanged.
bool ParseMaterial(const nlohmann::json& j, Material& out, std::string& error);
// An array of materials; also false on the first bad element (its index is in `error`).
bool ParseMaterialList(const nlohmann::json& j, std::vector<Material>& out, std::string& error);

}  // namespace sg
