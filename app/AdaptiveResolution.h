// How sharp the browser's picture is drawn: a slow phone keeps its pace by drawing fewer pixels, and gets
// them back when it recovers. The loop reports the time between its animation frames; the answer is the
// render scale, the fraction of the full backing store (the canvas's CSS size times the capped pixel ratio,
// engine/render/Window.h) that is drawn, stretched back to the page by the browser.
//
// What it measures: the time between animation frames, not the frame's own CPU time. GL calls return before
// the picture is drawn (in WebGL they only queue commands for the GPU process), so the wasm frame never sees
// the fill cost the scale saves; a frame the GPU cannot finish shows up as the browser delivering the next
// animation frame late. The price: a page the browser throttles for its own reasons looks slow too, so
// gaps longer than kLongestSample (a hidden page, a tab switch, a breakpoint) are not samples.
//
// Budget: kBudgetSeconds, 30 frames a second, a phone game's pace. At 60 Hz the intervals come in whole
// vsyncs (16.7, 33.3, 50 ms...), so a frame within budget is one or two vsyncs, never more.
// Decisions are made per window of at least kWindowSeconds and kWindowFrames, on the window's mean:
//   down   mean above kDownAt x budget: one step down the ladder, two when above twice the budget;
//   up     mean below kUpAt x budget (the frames keep 60 Hz with room) for upWait seconds of windows
//          in a row: one step up.
// Hysteresis: between kUpAt and kDownAt nothing moves, and a mean of 1-2 vsyncs lies there, so a steady
// 30 or 60 fps stays put. An up step that is undone (down again within kTrialSeconds) doubles upWait, up
// to kLongestUpWait: a phone exactly on the edge tries less and less often instead of flapping each
// second; an up step that holds halves it back toward kUpWaitSeconds. The window after any change (and after
// a resize, see Restart) is thrown away: the new backing store's first frames pay for its allocation.
//
// Ladder: scales from 1 down by kStep (each step drops about 20% of the pixels); the floor is
// FloorFor(the full drawable size), the scale at which the game's 1080 x 1920 UI canvas is still
// kMinUiCanvasPixels drawable pixels tall: its smallest text (26 canvas units) then keeps about 10 pixels
// a line, readable though soft, and never below kMinScale, beyond which the blur costs more than the
// frames gain. Text is drawn into the same picture, so the floor is what keeps the UI sharp enough; a
// screen already at or under the floor at full scale never changes.
// Off (SetEnabled(false), the page's ?adaptive=0): the scale is 1 and stays there, for measures.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class AdaptiveResolution {
 public:
  static constexpr double kBudgetSeconds = 1.0 / 30.0;
  static constexpr double kDownAt = 1.15;
  static constexpr double kUpAt = 0.65;
  static constexpr double kWindowSeconds = 0.5;
  static constexpr int kWindowFrames = 8;
  static constexpr double kLongestSample = 0.25;
  static constexpr double kUpWaitSeconds = 2.0;
  static constexpr double kLongestUpWait = 16.0;
  static constexpr double kTrialSeconds = 4.0;
  static constexpr float kStep = 0.89f;
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMinUiCanvasPixels = 740.0f;

  // The lowest scale for a backing store of this full size in pixels (1 for a degenerate one).
  static float FloorFor(Vec2 fullDrawableSize);

  // The time since the previous animation frame; true when the scale changed.
  bool AddFrame(double seconds);
  // The picture was resized (or the page came back): the next window is thrown away, and the floor follows
  // the new full size.
  void Restart(Vec2 fullDrawableSize);
  void SetEnabled(bool on);

  float Scale() const { return scale_; }
  float Floor() const { return floor_; }
  bool Enabled() const { return enabled_; }
  // The last full window's mean frame time, seconds (0 before the first).
  double MeanFrameSeconds() const { return lastMean_; }

 private:
  bool Decide(double mean, double length);
  bool SetScale(float scale);
  void ClearWindow();

  bool enabled_ = true;
  float scale_ = 1.0f;
  float floor_ = kMinScale;
  double windowSeconds_ = 0.0;
  int windowFrames_ = 0;
  bool discardWindow_ = true;
  double lastMean_ = 0.0;
  double fastSeconds_ = 0.0;  // windows in a row below kUpAt x budget, seconds
  double upWait_ = kUpWaitSeconds;
  double sinceUp_ = -1.0;  // seconds since the last up step while it is on trial; < 0: none on trial
};

}  // namespace sg
