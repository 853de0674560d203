#include "app/autoplay/Beginner.h"

#include <cmath>

namespace sg::autoplay {

double Beginner::Reaction() { return std::uniform_real_distribution<double>(kMinReaction, kMaxReaction)(random_); }

Vec2 Beginner::PointingError() {
  // Uniform over the disc: the radius goes by the square root of a uniform draw.
  const float r = kPointingError * std::sqrt(std::uniform_real_distribution<float>(0.0f, 1.0f)(random_));
  const float a = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(random_);
  return {r * std::cos(a), r * std::sin(a)};
}

bool ReactionTimer::Ready(Beginner& beginner, double now, bool seen) {
  if (!seen) {
    since_ = -1.0;
    return false;
  }
  if (since_ < 0.0) {
    since_ = now;
    delay_ = beginner.Reaction();
  }
  return now - since_ >= delay_;
}

}  // namespace sg::autoplay
