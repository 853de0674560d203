// The date the service reports and its reply text "MM-DD-YYYY/HH:MM:SS" (UTC), the shape the game's date
// check reads (game/menus/DateReply.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31, valid for the month
};

// "MM-DD-YYYY" of a real calendar day (years 1..9999); nothing otherwise.
std::optional<CalendarDate> ParseServiceDate(std::string_view text);

// The reply for the instant `now`: its UTC date (or `fixed`), moved by `shiftDays`, and its UTC time of day.
std::string ServiceReply(std::chrono::system_clock::time_point now, const std::optional<CalendarDate>& fixed,
                         int shiftDays);

}  // namespace sg
