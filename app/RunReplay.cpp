#include "app/RunReplay.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace sg {

void RunReplay::Diverged(const std::string& what) const {
  if (warned_) return;
  warned_ = true;
  Log::Warning("the replay has gone another way than the recorded run: " + what);
}

void RunReplay::Adopt(Options& options) {
  options.scene = r_.scene;
  options.mission = r_.mission;
  options.location = r_.location;
  options.autoplay = false;  // the recorded input plays
}

AnalyticsLog::Clock RunReplay::Clock() {
  return [this] {
    using Clock = std::chrono::system_clock;
    if (clock_ >= r_.clock.size()) Diverged("more analytics time stamps than recorded");
    const int64_t ticks = r_.clock.empty() ? 0 : r_.clock[std::min(clock_++, r_.clock.size() - 1)];
    return Clock::time_point(Clock::duration(ticks));
  };
}

void RunReplay::Attach(Engine& engine) { engine.SetInputBackend(this); }

// NOTE: the loop stops once Over(); a frame asked for after that (or of a recording Load would refuse,
// one without frames) gets nothing from the tape rather than reading past its end.
double RunReplay::FrameSeconds(Engine& engine, double) {
  if (Over()) return 0.0;
  const RecordedFrame& frame = r_.frames[next_];
  for (bool paused : frame.focusChanges) engine.SetPaused(paused);
  engine.screenSize = frame.screen;
  return frame.seconds;
}

void RunReplay::Poll(InputState& state) {
  if (!Over()) state = r_.frames[next_++].input;
}

void RunReplay::Get(const std::string& url, Done done) { waiting_.emplace_back(url, std::move(done)); }

bool RunReplay::IsReachable(std::string_view) const {
  if (reach_ < r_.reachable.size()) return r_.reachable[reach_++];
  Diverged("more reachability questions than recorded");
  return false;
}

// NOTE: runs in the frame whose input was just polled, so next_ - 1 is that frame.
void RunReplay::Poll() {
  while (reply_ < r_.replies.size() && r_.replies[reply_].frame == static_cast<int>(next_) - 1) {
    const RecordedReply& recorded = r_.replies[reply_++];
    // NOTE: the same address first (replies may overtake each other); else the oldest request, as the
    // address comes from the settings, which a replay on another machine may not share.
    auto asked = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == recorded.url; });
    if (asked == waiting_.end()) asked = waiting_.begin();
    if (asked == waiting_.end()) {
      Diverged("a reply from " + recorded.url + " came for no such request");
      continue;
    }
    Done done = std::move(asked->second);
    waiting_.erase(asked);
    if (done) done(recorded.reply);
  }
}

}  // namespace sg
