#include "engine/base/FloatText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sg::portable {
namespace {

// A finite positive float as digits (no trailing zeros) and the power of ten of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Whether mantissa * 10^power reads back as value. Written without a decimal point: no locale can change it.
bool ReadsBackAs(unsigned long long mantissa, int power, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", mantissa, power);
  return std::strtof(text, nullptr) == value;
}

Decimal MakeDecimal(unsigned long long mantissa, int power) {
  Decimal d{std::to_string(mantissa), 0};
  d.exponent = power + static_cast<int>(d.digits.size()) - 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The fewest digits that read back. At each length, printf's rounding gives the nearest candidate; next to a
// power of two the float's rounding interval is lopsided and a neighbour of it may read back when it does not.
Decimal Shortest(float value) {
  for (int precision = 1;; ++precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    unsigned long long mantissa = 0;
    const char* c = text;
    for (; *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
    const int power = std::atoi(c + 1) - (precision - 1);
    for (unsigned long long candidate : {mantissa, mantissa + 1, mantissa - 1})
      if (candidate > 0 && ReadsBackAs(candidate, power, value)) return MakeDecimal(candidate, power);
  }
}

std::string Scientific(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return s + exponent;
}

// NOTE: a whole number longer than its digits prints exactly, as printf's %.0f would (so does libstdc++).
std::string Fixed(const Decimal& d, float value) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count - 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string PlainText(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  const float magnitude = std::fabs(value);
  const Decimal d = Shortest(magnitude);
  const std::string fixed = Fixed(d, magnitude), scientific = Scientific(d);
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with word, ignoring case.
bool StartsWith(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || Lower(*p) != *word) return false;
  return true;
}

// "inf", "infinity", "nan" and "nan(chars)", as from_chars reads them; nullptr when none is there.
const char* ReadSpecial(const char* p, const char* last, double& out) {
  if (StartsWith(p, last, "inf")) {
    out = HUGE_VAL;
    return p + (StartsWith(p, last, "infinity") ? 8 : 3);
  }
  if (!StartsWith(p, last, "nan")) return nullptr;
  out = std::nan("");
  const char* q = p + 3;
  if (q == last || *q != '(') return q;
  const char* r = q + 1;
  while (r != last && (IsDigit(*r) || (Lower(*r) >= 'a' && Lower(*r) <= 'z') || *r == '_')) ++r;
  return (r != last && *r == ')') ? r + 1 : q;
}

// The end of a decimal number starting at p (digits, a point, an exponent only if it has digits), or
// nullptr when there is no digit. nonzero says whether any digit of the mantissa is not 0.
const char* ScanDecimal(const char* p, const char* last, bool& nonzero) {
  int digits = 0;
  auto eat = [&] {
    for (; p != last && IsDigit(*p); ++p, ++digits) nonzero = nonzero || *p != '0';
  };
  eat();
  if (p != last && *p == '.') ++p, eat();
  if (digits == 0) return nullptr;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  const std::string text = PlainText(value);
  if (static_cast<long>(text.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  const bool negative = first != last && *first == '-';
  const char* start = first + (negative ? 1 : 0);
  double special = 0.0;
  if (const char* end = ReadSpecial(start, last, special)) {
    value = negative ? -special : special;
    return {end, std::errc()};
  }
  bool nonzero = false;
  const char* end = ScanDecimal(start, last, nonzero);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  std::string text(first, end);
  // strtod reads the locale's decimal point; the text always has '.'.
  const char point = *std::localeconv()->decimal_point;
  for (char& c : text)
    if (c == '.') c = point;
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0.0 && nonzero)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace sg::portable
