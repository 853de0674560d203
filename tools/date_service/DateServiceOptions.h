// The date service's command line:
//   date_service [--port N] [--date MM-DD-YYYY] [--shift-days N] [--help]
// --port 0 takes any free port (the chosen one is printed); --date fixes the date (the time of day stays
// the clock's); --shift-days moves the date, fixed or today's, by N days (negative: back).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/date_service/ServiceDate.h"

namespace sg {

struct DateServiceOptions {
  int port = 8642;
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
