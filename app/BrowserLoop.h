// The game's loop in the browser: the page's animation frames (emscripten_set_main_loop) call Frame, which
// pumps the window's events and runs the engine, so the browser paces the game and the page stays
// responsive. The run ends when the autoplayer is done or fails, or the engine stops on a fatal error:
// then the loop stops, `over` gets the exit code, and the last picture stays on the page.
//
// Time: a person's frames follow real time, as on the desktop. The autoplayer's run in fixed frames of
// kFixedFrame, so a seed plays the same days as `seagull --headless --autoplay`; each animation frame runs
// as many as real time calls for, at most kMaxAutoplaySteps, and draws only the last (a software-drawn page
// may manage ten pictures a second). A paused window (no focus, hidden page) runs no frames.
// A frame count (?frames=N, the desktop's --frames) runs one fixed frame per animation frame, each drawn,
// then ends the run (exit 0) with the line "seagull: N frames in S s, F frames a second": how fast the page
// draws, for the browser benchmark (bench/web/).
//
// Saves: the save folder lives in the browser's storage (the page mounts IndexedDB at /save, page.js); the
// page copies it there (Module.seagullStore) after every frame whose commit wrote something, so a won day
// is stored within a frame or two, and at once when the page is hidden or closed (PageHidden).
//
// Resolution: the time between animation frames feeds the adaptive resolution (AdaptiveResolution.h),
// which sets the window's render scale; the page hears each change and each measured window
// (Module.seagullResolution(scale, meanFrameMs), window.seagull.renderScale and frameMs). A resize of the
// canvas (the phone turned) or a page shown again restarts its measuring. The autoplayer's days keep the
// full resolution (App::PlayInBrowser), a frame count does not.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/AdaptiveResolution.h"
#include "engine/math/MathTypes.h"

namespace sg {

class AnalyticsLog;
class AppWindow;
class Autoplayer;
class Engine;
class SqliteSaveStore;
struct RunTimings;

class BrowserLoop {
 public:
  static constexpr int kMaxAutoplaySteps = 8;
  // A person's frame is at most this long: a page that was in the background for a while resumes where it
  // stopped rather than leaping ahead.
  static constexpr double kMaxFrameSeconds = 0.1;

  struct Parts {
    Engine& engine;
    AppWindow& window;
    Autoplayer* autoplayer;  // null: a person plays
    SqliteSaveStore& save;
    AnalyticsLog& analytics;
    RunTimings& timings;
    int frames = -1;  // the run's frame count; -1: none
    bool adaptiveResolution = true;
  };

  BrowserLoop(Parts parts, std::function<void(int)> over);
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

  // Hands the loop to the browser's animation frames and returns.
  void Start();
  // The page was hidden or closed (true), or shown again: pauses and commits the save and the analytics,
  // and stores them in the browser at once.
  void PageHidden(bool hidden);
  // The user interface as drawn now (engine/ui/UiLayout.h), as JSON.
  std::string LayoutJson() const;

 private:
  using Clock = std::chrono::steady_clock;

  static void FrameEntry(void* self);
  void Frame();
  // The number of fixed frames this animation frame runs for the autoplayer (0: none yet).
  int AutoplaySteps(double realSeconds);
  // Runs one frame; false once the run is over.
  bool Step(double dt, bool draw);
  void StoreIfCommitted();
  // After each frame: the frame's interval to the adaptive resolution, its answer to the window and page.
  void AdaptResolution(double realSeconds);
  // After each frame of a frame count: ends the run once the count is reached.
  void CountFrame();
  void Finish(int code);

  Parts parts_;
  std::function<void(int)> over_;
  Clock::time_point last_;
  double owed_ = 0.0;  // real time the autoplayer's fixed frames have not caught up with yet
  long long storedCommits_ = 0;
  int framesRun_ = 0;
  Clock::time_point firstFrameAt_;
  bool firstFrameDrawn_ = false;
  bool finished_ = false;
  AdaptiveResolution resolution_;
  Vec2 fittedScreen_{0.0f};  // the engine's screen size when the resolution last heard of it
  double reportedMean_ = -1.0;
};

}  // namespace sg
