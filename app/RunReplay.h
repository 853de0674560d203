// --replay FILE: plays a recorded run again (app/Recording.h). Each frame gets the recorded length, input,
// screen size and focus changes; the web fetch answers from the recorded replies, each in the frame it
// came in, and the analytics clock reads the recorded time stamps; the seed, the first scene and the
// --mission key are the recorded ones. The game
// being deterministic given these, the run ends, when the frames run out, with the recorded save store and
// analytics lines.
// A game that asks for more than was recorded (it has gone another way: a different build or content)
// gets a failed reply, no reachability and the last time stamp, with one warning.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/Recording.h"
#include "app/RunTape.h"
#include "engine/input/InputState.h"
#include "engine/services/WebFetch.h"

namespace sg {

class RunReplay final : public RunTape, public InputBackend, public WebFetch {
 public:
  explicit RunReplay(Recording recording) : r_(std::move(recording)) {}

  void Adopt(Options& options) override;
  uint64_t Seed(uint64_t) override { return r_.seed; }
  WebFetch& Web(WebFetch&) override { return *this; }
  AnalyticsLog::Clock Clock() override;
  void Attach(Engine& engine) override;
  double FrameSeconds(Engine& engine, double measured) override;
  bool GivesFrames() const override { return true; }
  bool Over() const override { return next_ >= r_.frames.size(); }

  void Poll(InputState& state) override;  // the input's

  void Get(const std::string& url, Done done) override;
  bool IsReachable(std::string_view url) const override;
  void Poll() override;  // the web fetch's

 private:
  void Diverged(const std::string& what) const;

  Recording r_;
  size_t next_ = 0;                                   // the frame to run next
  size_t reply_ = 0;                                  // the next recorded reply
  mutable size_t reach_ = 0;                          // the next reachability answer
  size_t clock_ = 0;                                  // the next time stamp
  std::deque<std::pair<std::string, Done>> waiting_;  // requests not answered yet, in order
  mutable bool warned_ = false;
};

}  // namespace sg
