// What the app's loop asks of a recording (--record, RunRecorder.h) or of a replay (--replay,
// RunReplay.h), both of which stand between the engine and what comes from outside the game: the input,
// the web fetch, the analytics clock, the frames' lengths, the window's focus.
//
// The app makes one before anything else and lets it Adopt the options; the services are made after it
// (the analytics log takes its Clock, the engine its Seed and Web); it is Attach()ed once the engine has
// its input backend; then FrameSeconds comes before each frame, Focus after each round of window events,
// and Finish with the exit code as the run ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/services/AnalyticsLog.h"

namespace sg {

class Engine;
class WebFetch;
struct Options;

class RunTape {
 public:
  virtual ~RunTape() = default;

  // What of the command line shapes the run beyond the outside world (the first scene, --mission):
  // recording writes it, a replay puts the recorded values in place.
  virtual void Adopt(Options& options) = 0;
  // The seed the engine starts from: the given one when recording, the recorded one when replaying.
  virtual uint64_t Seed(uint64_t wanted) = 0;
  // The web fetch the game uses, wrapping the real one (`real` outlives the tape).
  virtual WebFetch& Web(WebFetch& real) = 0;
  virtual AnalyticsLog::Clock Clock() = 0;
  // Puts itself in place of the engine's input backend (which it may read through).
  virtual void Attach(Engine& engine) = 0;
  // The length of the frame about to run, given the one the loop measured.
  virtual double FrameSeconds(Engine& engine, double measured) = 0;
  // Whether the window is paused now (recording notes each change).
  virtual void Focus(bool paused) { (void)paused; }
  // Whether the frames' lengths come from the tape (a replay), so the loop need not wait for real time.
  virtual bool GivesFrames() const { return false; }
  // A replay has run every recorded frame.
  virtual bool Over() const { return false; }
  // The run ends with `code`: a recording writes its end line and closes its file. Empty, or one line
  // saying why the recording is not whole (a write or the close failed).
  virtual std::string Finish(int code) {
    (void)code;
    return {};
  }
};

}  // namespace sg
