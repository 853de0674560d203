#include "engine/core/Random.h"

namespace sg {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely whatever the span.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits map exactly onto floats, and dividing by 2^24 - 1 reaches both 0 and 1.
  constexpr uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(gen_() >> 40) / static_cast<double>(kMax));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace sg
