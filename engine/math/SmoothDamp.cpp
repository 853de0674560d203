#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cassert>

namespace sg {

namespace {

constexpr float kMinSmoothTime = 1e-4f;

struct SpringState {
  double offset;  // position minus target
  double velocity;
};

// Exact solution of x'' = -w^2 x - 2w x' over dt:
// x(t) = (c0 + c1 t) e^(-wt), v(t) = (c1 - w (c0 + c1 t)) e^(-wt), c1 = v0 + w c0.
// Double precision so that many small steps agree with one big one.
SpringState StepSpring(SpringState s, double omega, double dt) {
  const double c0 = s.offset;
  const double c1 = s.velocity + omega * c0;
  const double decay = std::exp(-omega * dt);
  const double lead = c0 + c1 * dt;
  return {lead * decay, (c1 - omega * lead) * decay};
}

float MaxLead(float smoothTime, float maxSpeed) {
  assert(!(maxSpeed < 0.0f));
  return std::max(maxSpeed, 0.0f) * smoothTime;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  if (!(dt > 0.0f)) {
    return current;
  }
  smoothTime = std::max(smoothTime, kMinSmoothTime);
  const float maxLead = MaxLead(smoothTime, maxSpeed);
  // The spring chases a stand-in target no further than maxLead away.
  const double offset = std::clamp(double(current) - double(target), -double(maxLead), double(maxLead));
  const double goal = double(current) - offset;
  const SpringState next = StepSpring({offset, velocity}, 2.0 / smoothTime, dt);
  velocity = float(next.velocity);
  return float(goal + next.offset);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  if (!(dt > 0.0f)) {
    return current;
  }
  smoothTime = std::max(smoothTime, kMinSmoothTime);
  const double maxLead = MaxLead(smoothTime, maxSpeed);
  const glm::dvec3 from(current);
  glm::dvec3 offset = from - glm::dvec3(target);
  const double distance = glm::length(offset);
  if (distance > maxLead) {
    offset *= maxLead / distance;
  }
  const glm::dvec3 goal = from - offset;
  const double omega = 2.0 / smoothTime;
  Vec3 result;
  for (int i = 0; i < 3; ++i) {
    const SpringState next = StepSpring({offset[i], velocity[i]}, omega, dt);
    velocity[i] = float(next.velocity);
    result[i] = float(goal[i] + next.offset);
  }
  return result;
}

}  // namespace sg
