// One frame of the game as every loop runs it (the desktop's window and headless loops in App.cpp, the
// browser's in BrowserLoop.h): the autoplayer's input, the engine's frame, then whether the run is over.
#pragma once

namespace sg {

class Autoplayer;
class Engine;
class RunTape;
struct RunTimings;

// The length of a fixed frame: runs that repeat (the autoplayer's, a frame count) step by it.
inline constexpr double kFixedFrame = 1.0 / 60.0;

// -1 to go on, else the run's exit code: 2 the engine stopped on a fatal error (printed), 3 the autoplayer
// cannot play (printed), 0 the autoplayer is done or the tape is over, with the save committed.
int StepFrame(Engine& engine, Autoplayer* autoplayer, RunTape* tape, double dt, RunTimings& timings);

}  // namespace sg
