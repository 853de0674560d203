#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Euler.h"

namespace sg {

namespace {

// Shorter than this, a vector has no usable direction.
constexpr float kTinyLength = 1e-6f;

Vec3 AnyPerpendicular(Vec3 unit) {
  const Vec3 other = std::abs(unit.x) < 0.9f ? kWorldRight : kWorldUp;
  return glm::normalize(glm::cross(unit, other));
}

// Extrapolates for t outside [0, 1], which RotateTowards needs to turn away.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float c = glm::dot(a, b);
  if (c < 0.0f) {
    b = -b;
    c = -c;
  }
  // NOTE: the angle comes from atan2 of the part of b orthogonal to a, not from
  // acos(c): acos is useless near 1, which is exactly where small turns live.
  Quat perp = b - a * c;
  const float s = glm::length(perp);
  if (s < kTinyLength) {
    return glm::normalize(b);
  }
  perp = perp / s;
  const float theta = std::atan2(s, c) * t;
  return glm::normalize(a * std::cos(theta) + perp * std::sin(theta));
}

// The object's own x axis for LookRotation, unit length.
Vec3 LookSideAxis(Vec3 forwardUnit, Vec3 up) {
  const float upLength = glm::length(up);
  if (upLength > kTinyLength) {
    const Vec3 side = glm::cross(up / upLength, forwardUnit);
    const float sideLength = glm::length(side);
    // Nearly parallel vectors give a side axis that is mostly rounding noise.
    if (sideLength > 1e-4f) {
      return side / sideLength;
    }
  }
  Vec3 fallbackUp = kWorldUp;
  if (std::abs(forwardUnit.y) >= 0.999f) {
    fallbackUp = forwardUnit.y > 0.0f ? -kWorldForward : kWorldForward;
  }
  return glm::normalize(glm::cross(fallbackUp, forwardUnit));
}

}  // namespace

float Clamp(float v, float lo, float hi) {
  assert(!(lo > hi));
  if (v < lo) {
    return lo;
  }
  if (v > hi) {
    return hi;
  }
  return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

float InverseLerp(float a, float b, float v) {
  if (a == b) {
    return 0.0f;
  }
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  const float d = target - current;
  if (d == 0.0f || std::abs(d) <= maxDelta) {
    return target;
  }
  return current + (d > 0.0f ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float distance = glm::length(d);
  if (distance <= maxDelta || distance == 0.0f) {
    return target;
  }
  return current + d * (maxDelta / distance);
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < kTinyLength || lb < kTinyLength) {
    return Lerp(a, b, t);
  }
  const Vec3 da = a / la;
  const Vec3 db = b / lb;
  const float c = glm::dot(da, db);
  Vec3 perp = db - da * c;
  const float s = glm::length(perp);
  float theta = 0.0f;
  if (s >= kTinyLength) {
    perp = perp / s;
    theta = std::atan2(s, c);
  } else if (c < 0.0f) {
    perp = AnyPerpendicular(da);
    theta = kPi;
  }
  const Vec3 dir = da * std::cos(theta * t) + perp * std::sin(theta * t);
  return dir * LerpUnclamped(la, lb, t);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float forwardLength = glm::length(forward);
  // Written so that NaN input also lands here.
  if (!(forwardLength > kTinyLength)) {
    return kQuatIdentity;
  }
  const Vec3 f = forward / forwardLength;
  const Vec3 side = LookSideAxis(f, up);
  const Vec3 ownUp = glm::cross(f, side);
  return glm::normalize(glm::quat_cast(Mat3(side, ownUp, f)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle == 0.0f || maxDegrees >= angle) {
    return to;
  }
  // Turning away stops at the point exactly opposite to `to`, 180 degrees off.
  const float t = std::max(maxDegrees / angle, 1.0f - 180.0f / angle);
  return SlerpUnclamped(from, to, t);
}

float AngleBetween(Quat a, Quat b) {
  const Quat d = glm::conjugate(a) * b;
  const float s = glm::length(Vec3(d.x, d.y, d.z));
  return 2.0f * std::atan2(s, std::abs(d.w)) * kRad2Deg;
}

float LerpAngle(float a, float b, float t) {
  const float from = NormalizeAngle(a);
  return NormalizeAngle(from + DeltaAngle(from, b) * Clamp01(t));
}

Vec3 AngleLerp(Vec3 a, Vec3 b, float t) {
  return {LerpAngle(a.x, b.x, t), LerpAngle(a.y, b.y, t), LerpAngle(a.z, b.z, t)};
}

bool Approximately(float a, float b) {
  if (a == b) {
    return true;
  }
  const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
  return std::abs(a - b) <= tolerance;
}

}  // namespace sg
