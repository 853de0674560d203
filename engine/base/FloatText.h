// Floats as text, the same on every build: the shortest text that reads back to the same float, and the
// reading of a number. g++ 12's libstdc++ has floating-point std::to_chars/from_chars and uses them;
// emscripten 3.1.6's libc++ has only the integer ones, so there the portable versions below stand in.
// Both follow std::to_chars/from_chars exactly: plain shortest form (fixed or scientific, whichever is
// shorter, fixed on a tie), "inf"/"nan", no leading whitespace or '+', no hex, general format when reading;
// out of range leaves the value unchanged and says so. Integers keep std::to_chars/from_chars everywhere.
#pragma once

#include <charconv>

namespace sg {

// The portable versions: snprintf/strtod under the "C" decimal point. Built on every platform, so the
// desktop's tests hold them to the standard library's answers.
namespace portable {
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
}  // namespace portable

inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return portable::FloatToChars(first, last, value);
#endif
}

inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  return portable::FloatFromChars(first, last, value);
#endif
}

}  // namespace sg
