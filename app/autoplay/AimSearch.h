// The autoplayer's search for an aim that lands on a spot, over AimSolver: it tries the secant rule from
// a few first aims in turn (as the launcher stands, then lobbed high over what stands in the way, then
// flatter), a few throws from each, and remembers the best landing seen, to fall back on when none
// closes in (a spot behind an obstacle the throws keep hitting).
//
//   AimSearch search({rest, rest + Vec2(0, -22), rest + Vec2(0, 10)}, 8, 0.3f);
//   while (!search.Done()) { Vec2 a = search.Next(); ...; search.Observe(a, miss); }
//   Vec2 aim = search.Throwing();
#pragma once

#include <vector>

#include "app/autoplay/AimSolver.h"
#include "engine/math/MathTypes.h"

namespace sg::autoplay {

class AimSearch {
 public:
  AimSearch() = default;
  // `starts`: first aims, tried in this order, each for up to `throwsEach` throws; a landing within
  // `within` metres of the spot is found.
  AimSearch(std::vector<Vec2> starts, int throwsEach, float within);

  Vec2 Next() const { return solver_.Next(); }
  void Observe(Vec2 angles, Vec2 miss);
  // The last throw came down close enough.
  bool Found() const { return solver_.Close(within_); }
  // Found, or every first aim has had its throws.
  bool Done() const { return Found() || exhausted_; }
  // The aim to throw with once done: the last one when found, else the best so far.
  Vec2 Throwing() const { return Found() ? last_ : best_; }
  float BestMiss() const { return bestMiss_; }

 private:
  std::vector<Vec2> starts_;
  size_t start_ = 0;
  int throwsEach_ = 8;
  float within_ = 0.3f;
  AimSolver solver_;
  Vec2 last_{0.0f};
  Vec2 best_{0.0f};
  float bestMiss_ = 1e9f;
  bool exhausted_ = false;
};

}  // namespace sg::autoplay
