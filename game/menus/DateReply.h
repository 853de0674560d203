// Reads the date service's one-line reply, "MM-DD-YYYY/HH:MM:SS" (today's date and time), for the daily
// calendar's date check (CoinsRewardInternet). Pure text work: no engine, no log, nothing thrown, any
// bytes accepted, so it can be tested and fuzzed alone.
//
// The reading is done in three steps, because the check stops at the step that fails and keeps what the
// earlier steps did:
//   Split:     the reply split at every '/': part 0 is the date, part 1 the time (later parts are ignored);
//   DayNumber: the date split at every '-': part 1 is the day number, a decimal integer (parts 0 and 2 are
//              never read, so "xx-17-yy" reports day 17);
//   Time:      the time split at every ':': parts 0, 1, 2 are hours, minutes and seconds, each a real number.
// Numbers may carry spaces, tabs or a line end around them (a reply "…/10:00:00\n" reads), and a sign;
// real numbers may have a fraction and an exponent. Nothing else is a number: no hex, no "inf" or "nan",
// no thousands separators, nothing outside the int range for the day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sg {

class DateReply {
 public:
  struct Halves {
    std::string date;
    std::string time;
  };
  struct TimeOfDay {
    float hours = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;
  };

  // Each step gives nothing, with `error` saying what is wrong, when its text does not read.
  static std::optional<Halves> Split(std::string_view reply, std::string& error);
  static std::optional<int> DayNumber(std::string_view date, std::string& error);
  static std::optional<TimeOfDay> Time(std::string_view time, std::string& error);

  // The text in double quotes for a log line: control and non-ASCII bytes as \xNN, cut after 60 bytes.
  static std::string Quote(std::string_view text);
};

}  // namespace sg
