/*
 * Turns scene JSON into materials, strictly: an unknown key, a wrong type or a number out of range
 * fails the whole value. Each parser fills a local result and moves it to the caller's only on
 * success, so a failure leaves the caller's data as it was. The list parser calls the single one
 * per element and puts the index before its error.
 */
#include "engine/graphics/Material.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/HexColor.h"

namespace sg {
namespace {

// The same colour forms as the scene files' Color fields.
bool ParseColor(const nlohmann::json& v, Color& out) {
  if (v.is_string()) return ParseHexColor(v.get_ref<const std::string&>(), out);
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  // Alpha starts at 1, so [1, 0.8, 0.2] comes out opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    const float x = v[i].get<float>();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(x >= 0.0f && x <= 1.0f)) return false;
    channels[i] = x;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

bool ParseMaterial(const nlohmann::json& j, Material& out, std::string& error) {
  if (!j.is_object()) {
    error = "a material is an object {\"color\": ..., \"mainTexture\": ..., \"glow\": ...}, got " + j.dump();
    return false;
  }
  // Starts from the defaults, not from `out`: a key left out resets that property instead of
  // keeping the caller's old value.
  Material m;
  for (const auto& [key, value] : j.items()) {
    if (key == "color") {
      if (!ParseColor(value, m.color)) {
        error = "color: expected [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb[aa]\", got " + value.dump();
        return false;
      }
    } else if (key == "mainTexture") {
      if (!value.is_string()) {
        error = "mainTexture: expected a texture name, got " + value.dump();
        return false;
      }
      m.mainTexture = value.get<std::string>();
    } else if (key == "glow") {
      if (!value.is_number() || !(value.get<float>() >= 0.0f && value.get<float>() <= 1.0f)) {
        error = "glow: expected a number 0..1, got " + value.dump();
        return false;
      }
      m.glow = value.get<float>();
    } else {
      error = "unknown key \"" + key + "\" (a material has \"color\", \"mainTexture\" and \"glow\")";
      return false;
    }
  }
  out = std::move(m);
  return true;
}

bool ParseMaterialList(const nlohmann::json& j, std::vector<Material>& out, std::string& error) {
  if (!j.is_array()) {
    error = "expected an array of materials, got " + j.dump();
    return false;
  }
  std::vector<Material> list(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!ParseMaterial(j[i], list[i], error)) {
      // A bad glow in the second material reads "[1] glow: expected a number 0..1, got 3".
      error = "[" + std::to_string(i) + "] " + error;
      return false;
    }
  }
  out = std::move(list);
  return true;
}

}  // namespace sg
