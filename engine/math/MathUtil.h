// Small interpolation and rotation helpers the game's movement code leans on:
// clamping, lerps, move-towards, slerps, look rotations and angle lerps.
// Angles are in degrees wherever a name or parameter says so; t is a 0..1 blend.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

// lo must not exceed hi. NaN passes through.
float Clamp(float v, float lo, float hi);
float Clamp01(float v);

// t is clamped to [0, 1]; t = 0 gives exactly a and t = 1 exactly b.
float Lerp(float a, float b, float t);
// Extrapolates outside [0, 1].
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);

// Where v lies between a and b as a blend in [0, 1] (clamped); 0 when a == b.
float InverseLerp(float a, float b, float v);

// Steps current towards target by at most maxDelta and never past it. A negative
// maxDelta moves away from target by that much.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

// Blend of two rotations along the shorter arc; t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
// Blend of two vectors seen as direction and length: the direction turns at a
// steady rate and the length is lerped. Opposite vectors turn about some axis
// perpendicular to a; a zero vector falls back to a plain lerp. t clamped.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

// The rotation whose own z axis points along forward and whose own y axis is as
// close to up as possible. Zero forward gives the identity. When up is zero or
// parallel to forward, world up is used instead, or for a straight up/down
// forward the up that pitching from level would give (-z looking up, +z down).
// Neither vector needs to be unit length.
Quat LookRotation(Vec3 forward, Vec3 up = kWorldUp);

// Turns from towards to by at most maxDegrees, never past it. A negative
// maxDegrees turns away, stopping once facing exactly opposite to `to`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// The angle of the rotation taking a to b, in degrees, in [0, 180].
float AngleBetween(Quat a, Quat b);

// Blends angles in degrees along the shorter arc; t clamped to [0, 1]. The result
// is normalised to [0, 360), so 350 -> 10 at t = 0.5 gives 0, not 360.
float LerpAngle(float a, float b, float t);
// LerpAngle on each component, for Euler angles.
Vec3 AngleLerp(Vec3 a, Vec3 b, float t);

// Equal within a millionth of the larger magnitude, or within 1e-6 near zero.
bool Approximately(float a, float b);

}  // namespace sg
