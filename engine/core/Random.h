// Seeded random numbers for the game. One generator per engine, so a run with the same seed and the same
// inputs plays the same way.
//
// Integer ranges exclude the upper bound; real ranges and Value() include both ends.
#pragma once

#include <cstdint>
#include <random>

namespace sg {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  // In [min, max); returns min when max <= min.
  int Range(int min, int max);
  // In [min, max], both ends included; the bounds may come in either order.
  float Range(float min, float max);
  // In [0, 1], both ends included.
  float Value();

 private:
  std::mt19937_64 gen_;
};

}  // namespace sg
