/*
 * Runs one AimSolver from each start in turn and keeps the closest landing across them all, which
 * the solver itself forgets.
 */
#include "app/autoplay/AimSearch.h"

#include <utility>

namespace sg::autoplay {

AimSearch::AimSearch(std::vector<Vec2> starts, int throwsEach, float within)
    : starts_(std::move(starts)), throwsEach_(throwsEach), within_(within) {
  if (starts_.empty()) starts_.push_back(Vec2(0.0f));
  solver_.Reset(starts_.front());
  best_ = starts_.front();
}

void AimSearch::Observe(Vec2 angles, Vec2 miss) {
  solver_.Observe(angles, miss);
  last_ = angles;
  if (glm::length(miss) < bestMiss_) {
    bestMiss_ = glm::length(miss);
    best_ = angles;
  }
  if (Found() || solver_.Throws() < throwsEach_) return;
  // Reset zeroes Throws(), so the next start gets its full count.
  if (++start_ < starts_.size())
    solver_.Reset(starts_[start_]);
  else
    exhausted_ = true;
}

}  // namespace sg::autoplay
