// The date service's command line:
//   date_service [--port N] [--host ADDR] [--web-root DIR] [--date MM-DD-YYYY] [--shift-days N] [--help]
// --port 0 takes any free port (the chosen one is printed); --host is a dotted IPv4 address to listen on
// (127.0.0.1 unless given; 0.0.0.0 lets a phone on the same network in); --web-root serves that folder beside
// /date; --date fixes the date (the time of day stays the clock's); --shift-days moves the date, fixed or
// today's, by N days (negative: back).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/date_service/ServiceDate.h"

namespace sg {

struct DateServiceOptions {
  int port = 8642;
  std::string host = "127.0.0.1";
  std::string webRoot;  // empty: only /date
  std::optional<CalendarDate> fixedDate;
  int shiftDays = 0;
  bool help = false;
};

struct DateServiceArgs {
  DateServiceOptions options;
  std::string error;  // one line for the user; empty when the arguments are good
};

DateServiceArgs ParseDateServiceArgs(const std::vector<std::string>& args);
const char* DateServiceUsage();

}  // namespace sg
