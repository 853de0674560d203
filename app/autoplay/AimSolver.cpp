#include "app/autoplay/AimSolver.h"

#include <cmath>

#include <glm/matrix.hpp>

namespace sg::autoplay {
namespace {

// How far a probe turned; a probe that did not turn counts as the planned turn (no division by zero).
float Apart(float probe, float start) {
  const float d = probe - start;
  return std::abs(d) < 1e-3f ? AimSolver::kProbe : d;
}

}  // namespace

void AimSolver::Reset(Vec2 start) {
  start_ = start;
  next_ = start;
  observed_ = 0;
  slopes_ = glm::mat2(1.0f);
}

// The first three throws are the first aim and the two probes; their landings give the slopes, and every
// later throw corrects them.
void AimSolver::Observe(Vec2 angles, Vec2 miss) {
  ++observed_;
  if (observed_ == 1) {
    firstMiss_ = miss;
    next_ = start_ + Vec2(kProbe, 0.0f);
  } else if (observed_ == 2) {
    slopes_[0] = (miss - firstMiss_) / Apart(angles.x, start_.x);
    next_ = start_ + Vec2(0.0f, kProbe);
  } else if (observed_ == 3) {
    slopes_[1] = (miss - firstMiss_) / Apart(angles.y, start_.y);
  } else {
    const Vec2 dx = angles - lastAngles_;
    const float dx2 = glm::dot(dx, dx);
    if (dx2 > 1e-6f) slopes_ += glm::outerProduct(miss - lastMiss_ - slopes_ * dx, dx) / dx2;
  }
  lastAngles_ = angles;
  lastMiss_ = miss;
  if (observed_ >= 3) SecantStep();
}

// A step toward zero miss; with slopes that cannot be inverted (the throws all came down alike), a probe
// further off instead.
void AimSolver::SecantStep() {
  const float det = glm::determinant(slopes_);
  if (std::abs(det) < 1e-6f) {
    next_ = lastAngles_ + Vec2(kProbe, kProbe);
    return;
  }
  Vec2 step = -(glm::inverse(slopes_) * lastMiss_);
  const float length = glm::length(step);
  if (length > kMaxStep) step *= kMaxStep / length;
  next_ = lastAngles_ + step;
}

}  // namespace sg::autoplay
