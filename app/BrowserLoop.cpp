#include "app/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FrameStep.h"
#include "engine/core/Engine.h"
#include "engine/render/AppWindow.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/SqliteSaveStore.h"
#include "engine/ui/UiLayout.h"

namespace sg {
namespace {

// The page's hooks (page.js); a page without them (a test's bare harness) just has nothing happen.
void PageStore() {
  // clang-format off
  EM_ASM({ if (Module.seagullStore) Module.seagullStore(); });
  // clang-format on
}
void PageFirstFrame() {
  // clang-format off
  EM_ASM({ if (Module.seagullFirstFrame) Module.seagullFirstFrame(); });
  // clang-format on
}
void PageResolution(float scale, double meanSeconds) {
  // clang-format off
  EM_ASM({ if (Module.seagullResolution) Module.seagullResolution($0, $1); }, scale, meanSeconds * 1000.0);
  // clang-format on
}

}  // namespace

BrowserLoop::BrowserLoop(Parts parts, std::function<void(int)> over)
    : parts_(parts), over_(std::move(over)), storedCommits_(parts.save.Commits()) {
  resolution_.SetEnabled(parts.adaptiveResolution);
}

void BrowserLoop::Start() {
  last_ = Clock::now();
  // 0 fps: the browser's animation frames; false: return now rather than unwinding main.
  emscripten_set_main_loop_arg(&BrowserLoop::FrameEntry, this, 0, false);
}

void BrowserLoop::FrameEntry(void* self) { static_cast<BrowserLoop*>(self)->Frame(); }

void BrowserLoop::Frame() {
  if (finished_) return;
  parts_.window.PumpEvents();  // a page cannot be closed from inside: its close is PageHidden
  const Clock::time_point now = Clock::now();
  const double real = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  if (parts_.window.Paused()) {
    owed_ = 0.0;
    return;
  }
  int steps = 1;
  if (parts_.autoplayer && parts_.frames < 0) steps = AutoplaySteps(real);
  const double dt = parts_.autoplayer || parts_.frames >= 0 ? kFixedFrame : std::min(real, kMaxFrameSeconds);
  for (int i = 0; i < steps; ++i)
    if (!Step(dt, i == steps - 1)) return;
  if (steps == 0) return;
  AdaptResolution(real);
  StoreIfCommitted();
  if (!firstFrameDrawn_) {
    firstFrameDrawn_ = true;
    firstFrameAt_ = Clock::now();
    PageFirstFrame();
  }
  if (parts_.frames >= 0) CountFrame();
}

void BrowserLoop::CountFrame() {
  if (++framesRun_ < parts_.frames) return;
  // NOTE: timed from the first frame's end: the first frame also loads the location.
  const double seconds = std::chrono::duration<double>(Clock::now() - firstFrameAt_).count();
  const int timed = framesRun_ - 1;
  std::printf("seagull: %d frames in %.2f s, %.1f frames a second\n", timed, seconds,
              seconds > 0.0 ? timed / seconds : 0.0);
  Finish(0);
}

int BrowserLoop::AutoplaySteps(double realSeconds) {
  owed_ += std::min(realSeconds, kMaxFrameSeconds * kMaxAutoplaySteps);
  // NOTE: the first animation frame always runs one, so the menu shows at once.
  int steps = std::max(firstFrameDrawn_ ? 0 : 1, static_cast<int>(std::floor(owed_ / kFixedFrame)));
  if (steps >= kMaxAutoplaySteps) {
    // Behind real time: play on at the page's pace instead of running up a debt it can never pay.
    owed_ = 0.0;
    return kMaxAutoplaySteps;
  }
  owed_ = std::max(0.0, owed_ - steps * kFixedFrame);
  return steps;
}

bool BrowserLoop::Step(double dt, bool draw) {
  parts_.window.SetDrawing(draw);
  const int code = StepFrame(parts_.engine, parts_.autoplayer, nullptr, dt, parts_.timings);
  parts_.window.SetDrawing(true);
  if (code < 0) return true;
  Finish(code);
  return false;
}

void BrowserLoop::AdaptResolution(double realSeconds) {
  const Vec2 screen = parts_.engine.screenSize;
  if (screen != fittedScreen_) {
    // A new backing store: from our own scale change or the page's layout; either way the scale it was
    // drawn at is the one applied, so the full size is known.
    fittedScreen_ = screen;
    resolution_.Restart(screen / resolution_.Scale());
    parts_.window.SetRenderScale(resolution_.Scale());  // the floor may have moved with the size
    PageResolution(resolution_.Scale(), resolution_.MeanFrameSeconds());
    return;
  }
  if (resolution_.AddFrame(realSeconds)) parts_.window.SetRenderScale(resolution_.Scale());
  if (resolution_.MeanFrameSeconds() == reportedMean_) return;
  reportedMean_ = resolution_.MeanFrameSeconds();
  PageResolution(resolution_.Scale(), reportedMean_);
}

std::string BrowserLoop::LayoutJson() const { return UiLayout::Of(parts_.engine).ToJson(); }

void BrowserLoop::StoreIfCommitted() {
  if (parts_.save.Commits() == storedCommits_) return;
  storedCommits_ = parts_.save.Commits();
  PageStore();
}

void BrowserLoop::PageHidden(bool hidden) {
  parts_.window.SetHidden(hidden);
  if (!hidden) {
    last_ = Clock::now();
    resolution_.Restart(fittedScreen_ / resolution_.Scale());
    return;
  }
  CommitTogether(parts_.analytics, parts_.save);
  storedCommits_ = parts_.save.Commits();
  PageStore();
}

void BrowserLoop::Finish(int code) {
  finished_ = true;
  emscripten_cancel_main_loop();
  over_(code);
  storedCommits_ = parts_.save.Commits();
  PageStore();
}

}  // namespace sg
