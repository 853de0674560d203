/*
 * Frame times add up in a window, and a full window's mean goes to Decide, which moves the scale
 * through SetScale. A change of scale, Restart and SetEnabled each mark the next full window to be
 * dropped undecided. SetScale clamps to the floor that Restart last computed, so a new drawable
 * size needs a Restart first.
 */
#include "app/AdaptiveResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasMapping.h"

namespace sg {

float AdaptiveResolution::FloorFor(Vec2 fullDrawableSize) {
  const float uiHeight = CanvasMapping::ForScreen(fullDrawableSize).scale * CanvasMapping::kCanvasSize.y;
  if (uiHeight <= 0.0f) return 1.0f;
  // A UI canvas 925 pixels tall gives 740 / 925 = 0.8; at 740 or fewer the floor is 1.
  return std::clamp(kMinUiCanvasPixels / uiHeight, kMinScale, 1.0f);
}

void AdaptiveResolution::Restart(Vec2 fullDrawableSize) {
  floor_ = FloorFor(fullDrawableSize);
  if (enabled_ && scale_ < floor_) scale_ = floor_;
  discardWindow_ = true;
  fastSeconds_ = 0.0;
  ClearWindow();
}

void AdaptiveResolution::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) scale_ = 1.0f;
  discardWindow_ = true;
  ClearWindow();
}

bool AdaptiveResolution::AddFrame(double seconds) {
  if (!enabled_ || seconds <= 0.0) return false;
  if (seconds > kLongestSample) {
    // Not the game's pace: a stall of the page. The window it broke is not a fair one either.
    ClearWindow();
    return false;
  }
  windowSeconds_ += seconds;
  ++windowFrames_;
  // Both minimums must hold: at 60 Hz the half second decides, at 10 frames a second the eight
  // frames do (0.8 s).
  if (windowSeconds_ < kWindowSeconds || windowFrames_ < kWindowFrames) return false;
  const double mean = windowSeconds_ / windowFrames_;
  const double length = windowSeconds_;
  ClearWindow();
  if (discardWindow_) {
    discardWindow_ = false;
    return false;
  }
  lastMean_ = mean;
  if (sinceUp_ >= 0.0) sinceUp_ += length;
  return Decide(mean, length);
}

bool AdaptiveResolution::Decide(double mean, double length) {
  if (mean > kDownAt * kBudgetSeconds) {
    fastSeconds_ = 0.0;
    // Repeated failed trials stretch the wait from 2 to 4, 8, then 16 seconds.
    if (sinceUp_ >= 0.0 && sinceUp_ < kTrialSeconds) upWait_ = std::min(upWait_ * 2.0, kLongestUpWait);
    sinceUp_ = -1.0;
    const int steps = mean > 2.0 * kBudgetSeconds ? 2 : 1;
    return SetScale(scale_ * std::pow(kStep, static_cast<float>(steps)));
  }
  if (sinceUp_ >= kTrialSeconds) {
    upWait_ = std::max(upWait_ * 0.5, kUpWaitSeconds);
    sinceUp_ = -1.0;
  }
  if (mean >= kUpAt * kBudgetSeconds) {
    fastSeconds_ = 0.0;
    return false;
  }
  fastSeconds_ += length;
  if (fastSeconds_ < upWait_ || scale_ >= 1.0f) return false;
  fastSeconds_ = 0.0;
  if (!SetScale(scale_ / kStep)) return false;
  sinceUp_ = 0.0;
  return true;
}

bool AdaptiveResolution::SetScale(float scale) {
  // NOTE: within a hair of 1 is 1: the ladder's steps multiply back to 0.99999 and never quite reach it.
  scale = std::clamp(scale, floor_, 1.0f);
  if (scale > 0.995f) scale = 1.0f;
  // A down step at the floor clamps back to the current scale and ends here, so no window is
  // dropped.
  if (std::abs(scale - scale_) < 1e-4f) return false;
  scale_ = scale;
  discardWindow_ = true;
  return true;
}

void AdaptiveResolution::ClearWindow() {
  windowSeconds_ = 0.0;
  windowFrames_ = 0;
}

}  // namespace sg
