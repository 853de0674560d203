/*
 * Formats the recorded moments of a run as one line of key=value pairs, in nanoseconds since the
 * clock's epoch.
 */
#include "app/RunTimings.h"

#include <cstdio>

#include "engine/core/StartupClock.h"

namespace sg {
namespace {

long long Nanoseconds(RunTimings::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

std::string RunTimings::Line(Clock::time_point end) const {
  char line[320];
  // snprintf cuts the text to fit the buffer instead of overrunning it; a moment that was never
  // reached prints as 0.
  std::snprintf(line, sizeof line,
                "seagull: timings static_init=%lld main=%lld loaded=%lld first_frame=%lld last_frame=%lld end=%lld "
                "simulated_s=%.4f frames=%lld",
                Nanoseconds(EngineStaticInitStart()), Nanoseconds(main), Nanoseconds(loaded), Nanoseconds(firstFrame),
                Nanoseconds(lastFrame), Nanoseconds(end), simulatedSeconds, static_cast<long long>(frames));
  return line;
}

}  // namespace sg
