/*
 * Converts a floating-point number to int, with limits.
 */
#include "engine/services/SaveStore.h"

#include <climits>
#include <cmath>

namespace sg {

int WholePart(double value) {
  if (std::isnan(value)) return 0;
  // Tested before the cast, because casting an out-of-range double to int is undefined.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::trunc(value));
}

}  // namespace sg
