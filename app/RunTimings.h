// --timings: where a run's time went, printed as one line on stderr as the process ends, for the process
// benchmark (bench/bench_process.cpp) to read:
//   seagull: timings static_init=N main=N loaded=N first_frame=N last_frame=N end=N simulated_s=S frames=F
// Every N is a moment on the steady clock (CLOCK_MONOTONIC, the same in every process of the machine) in
// nanoseconds, so the process that started the game can subtract its own start and end from them:
//   static_init  the engine library's static initialisation began (the loader's work is done)
//   main         main began (the component registrations and every other static initialiser have run)
//   loaded       the first scene has been loaded, with the services opened
//   first_frame  the first frame has run (Boot's loader opens the location at its end)
//   last_frame   the last frame has run
//   end          the window and the save store are closed; the process flushes its output and exits next,
//                without tearing the world down
// S is the simulated (scaled) seconds played, F the frames run.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace sg {

struct RunTimings {
  using Clock = std::chrono::steady_clock;

  Clock::time_point main = Clock::now();
  Clock::time_point loaded, firstFrame, lastFrame;
  double simulatedSeconds = 0.0;
  int64_t frames = 0;

  // Notes a frame that has just run.
  void FrameDone() {
    lastFrame = Clock::now();
    if (frames++ == 0) firstFrame = lastFrame;
  }
  // The line above, without a newline, with `end` as its end.
  std::string Line(Clock::time_point end) const;
};

}  // namespace sg
