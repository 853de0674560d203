// A surface's look: a flat colour and an optional main texture, as mesh and line renderers draw it.
//
// Scenes write materials as JSON (read with ParseMaterial / ParseMaterialList):
//   {"color": [1, 0.8, 0.2], "mainTexture": "poop_body", "glow": 0.8}
// every key optional; "color" takes the scene format's colour forms ([r, g, b], [r, g, b, a], "#rrggbb",
// "#rrggbbaa"); "glow" (0..1) is light the surface gives off itself, added to the light that falls on it,
// so a lit window, a lamp's globe or a star still shows in a dark night scene. Game components that keep a material as
// a scene-set field hold it as nlohmann::json and parse it with these functions.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/MathTypes.h"

namespace sg {

struct Material {
  Color color;              // multiplies the texture; opaque white by default
  std::string mainTexture;  // texture name (content/textures/<name>.png); empty: none
  float glow = 0.0f;        // 0..1, its own light (0: lit only by the scene's lights)
  friend bool operator==(const Material&, const Material&) = default;
};

// False with `error` set (naming the offending key) when the JSON is not a material; `out` is then
// unchanged.
bool ParseMaterial(const nlohmann::json& j, Material& out, std::string& error);
// An array of materials; also false on the first bad element (its index is in `error`).
bool ParseMaterialList(const nlohmann::json& j, std::vector<Material>& out, std::string& error);

}  // namespace sg
