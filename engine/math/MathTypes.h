// The engine's vocabulary of vectors, rotations and colours, on top of glm.
// Units: lengths in metres, angles in radians unless a name says degrees.
// World axes: x right, y up, z forward. Rotations are glm's (right-handed sense
// of positive angles), applied to column vectors: v' = q * v.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// Linear RGBA, each channel 0..1. Defaults to opaque white so a freshly made
// material or image shows up instead of vanishing.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kVec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
// NOTE: glm's quaternion constructor takes w first, though w is stored last.
inline constexpr Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace sg
