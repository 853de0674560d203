/*
 * Checks a typed date against the real calendar and builds the reply from a clock instant, taking
 * a fixed date as already checked.
 */
#include "tools/date_service/ServiceDate.h"

#include <charconv>
#include <cstdio>

namespace sg {
namespace {

namespace chr = std::chrono;

// The caller must have made sure that at + width lies within the text.
bool ReadField(std::string_view text, size_t at, size_t width, int& out) {
  const char* begin = text.data() + at;
  const auto [end, ec] = std::from_chars(begin, begin + width, out);
  return ec == std::errc() && end == begin + width;
}

}  // namespace

std::optional<CalendarDate> ParseServiceDate(std::string_view text) {
  CalendarDate d;
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  // from_chars would accept a minus sign, so a field such as "-1" has to be ruled out first.
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  if (!ReadField(text, 0, 2, d.month) || !ReadField(text, 3, 2, d.day) || !ReadField(text, 6, 4, d.year))
    return std::nullopt;
  const chr::year_month_day ymd{chr::year{d.year}, chr::month{static_cast<unsigned>(d.month)},
                                chr::day{static_cast<unsigned>(d.day)}};
  // Year 0 passes ok(), hence the separate test; ok() is what stops 02-30-2024.
  if (d.year < 1 || !ymd.ok()) return std::nullopt;
  return d;
}

std::string ServiceReply(chr::system_clock::time_point now, const std::optional<CalendarDate>& fixed, int shiftDays) {
  const auto today = chr::floor<chr::days>(now);
  const chr::hh_mm_ss<chr::seconds> clock{chr::floor<chr::seconds>(now - today)};
  chr::sys_days date = today;
  if (fixed) {
    date = chr::sys_days{chr::year{fixed->year} / chr::month{static_cast<unsigned>(fixed->month)} /
                         chr::day{static_cast<unsigned>(fixed->day)}};
  }
  // The shift is made on a day count, so 12-31-2024 moved by 1 becomes 01-01-2025; the time of day
  // still comes from now.
  const chr::year_month_day ymd{date + chr::days{shiftDays}};
  char text[48];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d/%02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace sg
