/*
 * Turns the reply text into a day number and a time of day by splitting at one separator per step
 * and converting the parts strictly. Split comes first; its two halves are the inputs of DayNumber
 * and Time, which do not depend on each other. The helpers pass views into the caller's text,
 * while Halves holds its own copies and so outlives the reply. `error` is written only when a step
 * gives nothing.
 */
#include "game/menus/DateReply.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/FloatText.h"

namespace sg {
namespace {

// The parts of `text` between the separators; "a/b/" gives "a", "b", "".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  // There is at least one part, even for an empty text, so callers test for the count they need
  // and not for emptiness.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    // After a trailing separator `start` equals the text's size: find then reports npos and substr
    // gives an empty view, which is the last "" part.
    start = at + 1;
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only the ends are trimmed: "1 7" keeps its inner space and is later refused as a number.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// NOTE: from_chars (and FloatFromChars) takes a leading '-' but not '+'; a lone sign is not a number either way.
std::string_view DropPlus(std::string_view s) {
  // "+17" becomes "17". "+-5" is left whole so that it fails, as dropping the plus would let it
  // read as -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

std::optional<int> ReadInt(std::string_view text) {
  const std::string_view s = DropPlus(Trim(text));
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops quietly at the first character that does not fit, so the end test is what
  // refuses "17x"; `ec` covers text without digits and values beyond int.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool IsRealChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E'; }

std::optional<float> ReadReal(std::string_view text) {
  // The loop below admits '+' as well, for exponents such as "1e+3"; a misplaced one is left for
  // the conversion to refuse.
  const std::string_view s = DropPlus(Trim(text));
  // Only decimal notation: from_chars would also read "inf", "nan" and, in hex mode, more.
  for (char c : s)
    if (!IsRealChar(c) && c != '+') return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  // A value can be finite as a double and still too large for a float: 1e39 passes the first test
  // and is stopped by the second.
  const float narrow = static_cast<float>(value);
  if (!std::isfinite(narrow)) return std::nullopt;
  return narrow;
}

}  // namespace

std::optional<DateReply::Halves> DateReply::Split(std::string_view reply, std::string& error) {
  const std::vector<std::string_view> parts = SplitAt(reply, '/');
  if (parts.size() < 2) {
    error = "no '/' between a date and a time";
    return std::nullopt;
  }
  return Halves{std::string(parts[0]), std::string(parts[1])};
}

std::optional<int> DateReply::DayNumber(std::string_view date, std::string& error) {
  // Since '-' is the separator, a minus sign cannot reach ReadInt: "10--5" splits into "10", ""
  // and "5", and the empty part 1 is refused.
  const std::vector<std::string_view> parts = SplitAt(date, '-');
  if (parts.size() < 2) {
    error = "the date " + Quote(date) + " has no '-' before a day number";
    return std::nullopt;
  }
  std::optional<int> day = ReadInt(parts[1]);
  if (!day) error = "the day " + Quote(parts[1]) + " of the date " + Quote(date) + " is not a whole number";
  return day;
}

std::optional<DateReply::TimeOfDay> DateReply::Time(std::string_view time, std::string& error) {
  const std::vector<std::string_view> parts = SplitAt(time, ':');
  if (parts.size() < 3) {
    error = "the time " + Quote(time) + " is not hours:minutes:seconds";
    return std::nullopt;
  }
  // Filled completely before anything is returned, so a bad seconds part gives no time at all
  // rather than hours and minutes alone.
  float values[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    std::optional<float> value = ReadReal(parts[i]);
    if (!value) {
      error = "the time " + Quote(time) + " has " + Quote(parts[i]) + " where a number belongs";
      return std::nullopt;
    }
    values[i] = *value;
  }
  return TimeOfDay{values[0], values[1], values[2]};
}

std::string DateReply::Quote(std::string_view text) {
  constexpr size_t kShown = 60;
  std::string out = "\"";
  // The limit counts bytes of the input, not of the output: an escaped byte takes four characters,
  // so the quoted text can be longer than 60.
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Without the unsigned step a byte above 0x7f could be negative as a char and print as
    // \xffffffe9 instead of \xe9.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  out += text.size() > kShown ? "\"..." : "\"";
  return out;
}

}  // namespace sg
