// Euler angles as the scenes and the game write them: degrees, applied z first,
// then x, then y (R = Ry(y) * Rx(x) * Rz(z), column vectors). So y is yaw about
// the world up axis, x is pitch and z is roll about the object's own forward axis.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

// degrees: (x, y, z) in degrees, any range.
Quat EulerToQuat(Vec3 degrees);

// Each returned angle is in [0, 360); x lies in [0, 90] or [270, 360).
// At gimbal lock (x = 90 or 270) z is 0 and the whole yaw is in y. The input need
// not be exactly unit length.
Vec3 QuatToEuler(Quat q);

// Returns degrees in [0, 360); never 360 itself, even when a tiny negative angle
// rounds up to it. -0 comes back as +0.
float NormalizeAngle(float degrees);

// The shortest signed turn from `from` to `to`, in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

// The yaw of a direction, degrees in (-180, 180]: 0 along +z, 90 along +x (a local yaw turns forward so);
// its height is ignored.
float BearingOf(Vec3 direction);

}  // namespace sg
