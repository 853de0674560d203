#include "engine/math/Euler.h"

#include <cmath>

namespace sg {

namespace {

// A quaternion built in float at a lock (x = 90, 270, 450...) keeps cos(x) up
// to ~3e-7, and scene authors who write x = 90 expect z = 0 back. Folding roll
// into yaw is off by at most this many radians, far below anything visible.
constexpr double kGimbalCos = 2e-6;

constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// The rotation matrix entries QuatToEuler needs, mRC = row R, column C. For
// R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
// m10 = cos x sin z, m11 = cos x cos z. A zero quaternion gives the identity.
struct RotationEntries {
  double m00 = 1, m02 = 0, m10 = 0, m11 = 1, m12 = 0, m20 = 0, m22 = 1;
};

// Works in double: at steep pitches y and z come from ratios of small entries,
// and float rounding there shows up as hundredths of a degree.
RotationEntries EntriesOf(Quat q) {
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double len = std::sqrt(w * w + x * x + y * y + z * z);
  if (len == 0.0) {
    return {};
  }
  w /= len;
  x /= len;
  y /= len;
  z /= len;
  return {1.0 - 2.0 * (y * y + z * z), 2.0 * (x * z + w * y), 2.0 * (x * y + w * z),      1.0 - 2.0 * (x * x + z * z),
          2.0 * (y * z - w * x),       2.0 * (x * z - w * y), 1.0 - 2.0 * (x * x + y * y)};
}

}  // namespace

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 rad = degrees * kDeg2Rad;
  const Quat qx = glm::angleAxis(rad.x, kWorldRight);
  const Quat qy = glm::angleAxis(rad.y, kWorldUp);
  const Quat qz = glm::angleAxis(rad.z, kWorldForward);
  return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
  const RotationEntries m = EntriesOf(q);
  const double cosX = std::hypot(m.m10, m.m11);
  const double ex = std::atan2(-m.m12, cosX);
  double ey = 0.0;
  double ez = 0.0;
  if (cosX > kGimbalCos) {
    ey = std::atan2(m.m02, m.m22);
    ez = std::atan2(m.m10, m.m11);
  } else {
    // With z = 0, m20 = -sin y and m00 = cos y at either pole.
    ey = std::atan2(-m.m20, m.m00);
  }
  return {NormalizeAngle(static_cast<float>(ex * kRadToDegD)), NormalizeAngle(static_cast<float>(ey * kRadToDegD)),
          NormalizeAngle(static_cast<float>(ez * kRadToDegD))};
}

float NormalizeAngle(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) {
    r += 360.0f;
  }
  if (r >= 360.0f) {
    r = 0.0f;
  }
  return r + 0.0f;  // folds -0 into +0
}

float BearingOf(Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float DeltaAngle(float from, float to) {
  // Normalising each side first keeps large inputs exact (fmod is exact; the
  // raw difference of two big angles is not).
  float d = NormalizeAngle(NormalizeAngle(to) - NormalizeAngle(from));
  if (d > 180.0f) {
    d -= 360.0f;
  }
  return d;
}

}  // namespace sg
