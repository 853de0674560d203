// The portable float text (the web build's) against the standard library's on this desktop: the same
// characters when printing, the same end, error and value when reading.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/FloatText.h"

namespace sg {
namespace {

// Checks the portable float printer and reader against std::to_chars and std::from_chars, taking
// the standard library's answer as the expected one. Two helpers turn a float into text, one
// through each printer, and SamePrint compares the results; SameRead runs both readers over one
// text and compares where they stop, their error and their value. The tests feed these helpers
// tables of edge cases and then long runs of generated bit patterns. The generators start from
// fixed seeds, so every run tries the same values.
std::string Standard(float value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Portable(float value) {
  char text[64];
  // The printer writes no terminating null, so the string must be cut at the returned end pointer.
  return std::string(text, portable::FloatToChars(text, text + sizeof text, value).ptr);
}

testing::AssertionResult SamePrint(float value) {
  const std::string mine = Portable(value), standard = Standard(value);
  if (mine == standard) return testing::AssertionSuccess();
  char bits[16];
  // The bits go into the message because the text alone may not tell which value failed: many NaN
  // patterns can print alike.
  std::snprintf(bits, sizeof bits, "0x%08x", static_cast<unsigned>(std::bit_cast<uint32_t>(value)));
  return testing::AssertionFailure() << "bits " << bits << ": \"" << mine << "\" vs \"" << standard << "\"";
}

TEST(FloatText, PrintsTheShortestTextAsTheStandardLibraryDoes) {
  using L = std::numeric_limits<float>;
  // Several entries sit where the shorter of fixed and scientific form changes, a tie going to
  // fixed: 1e-3f prints as "0.001" (five characters either way), but 1e-4f as "1e-04", one shorter
  // than "0.0001". 16777216 is 2^24, from where neighbouring floats are 2 apart.
  const std::vector<float> table = {0.0f,
                                    -0.0f,
                                    1.0f,
                                    -1.0f,
                                    0.1f,
                                    0.3f,
                                    1.0f / 3.0f,
                                    2.5f,
                                    100000.0f,
                                    123456.7f,
                                    1e-4f,
                                    1e-3f,
                                    1.5e-7f,
                                    1e10f,
                                    1.2345679e11f,
                                    16777216.0f,
                                    16777218.0f,
                                    9.999999e-5f,
                                    0.00012f,
                                    1e21f,
                                    3.0e38f,
                                    L::min(),
                                    L::max(),
                                    L::denorm_min(),
                                    L::epsilon(),
                                    L::infinity(),
                                    -L::infinity(),
                                    L::quiet_NaN(),
                                    -L::quiet_NaN(),
                                    std::nextafter(1.0f, 0.0f),
                                    std::nextafter(1.0f, 2.0f)};
  for (float v : table) EXPECT_TRUE(SamePrint(v));
  // Next to powers of two the rounding interval is lopsided: every one of them, and both its neighbours.
  for (int e = -149; e <= 127; ++e) {
    // From 2^-149, the smallest subnormal, to 2^127, the largest power of two a float holds. At
    // 1.0 the gap below is 2^-24 and the gap above 2^-23.
    const float p = std::ldexp(1.0f, e);
    for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, L::infinity())}) ASSERT_TRUE(SamePrint(v));
  }
  uint32_t bits = 12345;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition. With this multiplier and an odd
    // increment the sequence visits all 2^32 patterns before repeating, so the 200000 tried are
    // distinct.
    bits = bits * 1664525u + 1013904223u;
    // Reinterpreting bits spreads the samples over all exponents and both signs, and lets in
    // subnormals and NaNs, which drawing from a numeric range would hardly do.
    ASSERT_TRUE(SamePrint(std::bit_cast<float>(bits)));
  }
}

TEST(FloatText, PrintingIntoTooSmallABufferFailsAsTheStandardLibraryDoes) {
  // One byte short: "0.125" needs five characters.
  char text[4];
  const auto mine = portable::FloatToChars(text, text + sizeof text, 0.125f);
  EXPECT_EQ(mine.ec, std::errc::value_too_large);
  EXPECT_EQ(mine.ptr, text + sizeof text);
  EXPECT_EQ(std::to_chars(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
  // Exactly as long as "0.5": a full buffer is a success, since no room is needed for a
  // terminator.
  EXPECT_EQ(portable::FloatToChars(text, text + 3, 0.5f).ptr, text + 3);
  EXPECT_EQ(std::string(text, 3), "0.5");
}

// The same end, error and value (bit for bit; a NaN by its sign), and an untouched value on an error.
testing::AssertionResult SameRead(const std::string& text) {
  // Both start from the same odd value, so a reader that stores a zero or an infinity while
  // reporting an error shows up as a difference from the untouched 42.
  double standard = 42.0, mine = 42.0;
  const char* first = text.data();
  const char* last = first + text.size();
  // The general format takes fixed and scientific notation but no hexadecimal, so "0x1A" reads as
  // 0 and stops at the x.
  const auto s = std::from_chars(first, last, standard, std::chars_format::general);
  const auto m = portable::FloatFromChars(first, last, mine);
  // A NaN compares unequal even to itself, hence its own branch. Comparing the other values as
  // bits also tells -0 from 0, which == would not.
  const bool sameValue = std::isnan(standard) ? std::isnan(mine) && std::signbit(mine) == std::signbit(standard)
                                              : std::bit_cast<uint64_t>(mine) == std::bit_cast<uint64_t>(standard);
  if (m.ptr == s.ptr && m.ec == s.ec && sameValue) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\": end " << m.ptr - first << " vs " << s.ptr - first
                                     << ", error " << static_cast<int>(m.ec) << " vs " << static_cast<int>(s.ec)
                                     << ", value " << mine << " vs " << standard;
}

TEST(FloatText, ReadsNumbersAsTheStandardLibraryDoes) {
  // Reading stops at the longest valid prefix: "1e+" ends after the 1, and "1e-5e3" after "1e-5".
  // A leading plus or space is refused. 9007199254740993 is 2^53 + 1, halfway between two doubles,
  // and must round to the even one, 9007199254740992; 1.7976931348623159e308 lies just far enough
  // above the largest double to overflow.
  const std::vector<std::string> table = {"0",
                                          "-0",
                                          "1",
                                          "0.1",
                                          ".5",
                                          "5.",
                                          "-.5",
                                          "00012",
                                          "1e5",
                                          "1E-5",
                                          "1.5e+3",
                                          "1e",
                                          "1e+",
                                          "1e+x",
                                          "1.5abc",
                                          "-",
                                          "+1",
                                          " 1",
                                          "",
                                          ".",
                                          "-.",
                                          "e5",
                                          "0x1A",
                                          "inf",
                                          "-Infinity",
                                          "INF",
                                          "infin",
                                          "nan",
                                          "-nan",
                                          "nan(abc_1)",
                                          "nan(",
                                          "nan(a b)",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "1e-310",
                                          "4.9e-324",
                                          "2e-324",
                                          "2.2250738585072014e-308",
                                          "1.7976931348623157e308",
                                          "1.7976931348623159e308",
                                          "9007199254740993",
                                          "123456789012345678901234567890",
                                          "0.1000000000000000055511151231257827",
                                          "0.000000000000000000000000001",
                                          "3.14159265358979323846264338327950288",
                                          "1,5",
                                          "12.5.3",
                                          "1e-5e3"};
  for (const std::string& t : table) EXPECT_TRUE(SameRead(t));
}

TEST(FloatText, ReadsBackWhatEitherPrints) {
  uint32_t bits = 777;
  for (int i = 0; i < 50000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    // A float's shortest text is read here as a double, so the result need not equal the float;
    // what counts is that both readers agree.
    ASSERT_TRUE(SameRead(Standard(std::bit_cast<float>(bits))));
    char text[40];
    // The upper word sets the sign, the exponent and the top of the mantissa, and the mixed lower
    // word fills the rest. Seventeen significant digits identify any finite double, and the
    // longest such text, 24 characters, fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", std::bit_cast<double>((uint64_t{bits} << 32) | (bits ^ 0x9e3779b9u)));
    ASSERT_TRUE(SameRead(text));
  }
}

}  // namespace
}  // namespace sg
