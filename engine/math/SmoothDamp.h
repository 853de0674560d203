// Smooth following for cameras, UI and anything that should ease towards a moving
// goal: a critically damped spring, stepped exactly, so the path does not depend
// on the frame rate (ten small steps land where one long step does).
//
// smoothTime, in seconds, is roughly the time to reach the target; larger is
// lazier. From rest, about 60% of the distance is covered after smoothTime, 90%
// after twice that and 98% after three times. Values below 1e-4 s count as 1e-4.
// velocity is the caller's state, in units per second: keep it between calls
// (start at 0) and reset it when teleporting. dt is in seconds; dt <= 0 changes
// nothing. maxSpeed caps how far ahead the spring is allowed to look (the distance
// is clamped to maxSpeed * smoothTime), which keeps the speed at or below maxSpeed
// when starting from rest.
//
// From rest the result never passes the target. With an initial velocity towards
// it, the spring may swing past and come back, as a real one would.
#pragma once

#include <cmath>

#include "engine/math/MathTypes.h"

namespace sg {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = INFINITY);

// The same spring in 3D; maxSpeed limits the length of the distance vector, not
// each axis.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = INFINITY);

}  // namespace sg
