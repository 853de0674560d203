// The adaptive resolution: down when frames run over budget, up when they recover, never below the floor,
// and no flapping on the edge.
#include <gtest/gtest.h>

#include "app/AdaptiveResolution.h"

namespace sg {
namespace {

constexpr double kVsync = 1.0 / 60.0;
constexpr Vec2 kPhone{824, 1830};  // 412 x 915 CSS px at a pixel ratio of 2

// Feeds frames of `seconds` each for `total` seconds; how many times the scale changed.
int Feed(AdaptiveResolution& r, double seconds, double total) {
  int changes = 0;
  for (double t = 0.0; t < total; t += seconds) changes += r.AddFrame(seconds) ? 1 : 0;
  return changes;
}

AdaptiveResolution OnPhone() {
  AdaptiveResolution r;
  r.Restart(kPhone);
  return r;
}

TEST(AdaptiveResolutionTest, TheFloorKeepsTheUiCanvasTallEnoughForText) {
  struct Case {
    const char* name;
    Vec2 full;
    float floor;
  };
  const Case cases[] = {
      // 824 / 1080 of the canvas: 1465 px tall, 740 of them is 0.505.
      {"a phone at 2x", kPhone, 740.0f / (1920.0f * 824.0f / 1080.0f)},
      {"a tablet at 2x: the blur bound", {1536, 2048}, AdaptiveResolution::kMinScale},
      {"a small phone at 1x: already at the floor", {360, 640}, 1.0f},
      {"nothing laid out", {0, 0}, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(AdaptiveResolution::FloorFor(c.full), c.floor, 1e-4f) << c.name;
}

TEST(AdaptiveResolutionTest, SlowFramesStepDownToTheFloorAndFastOnesBackUp) {
  AdaptiveResolution r = OnPhone();
  EXPECT_EQ(Feed(r, kVsync, 10.0), 0) << "full scale at 60 fps stays";
  EXPECT_EQ(r.Scale(), 1.0f);
  Feed(r, 0.050, 1.5);
  EXPECT_LT(r.Scale(), 1.0f) << "three vsyncs a frame is over the 30 fps budget";
  Feed(r, 0.100, 30.0);
  EXPECT_FLOAT_EQ(r.Scale(), r.Floor()) << "a phone that never recovers stops at the floor";
  Feed(r, kVsync, 60.0);
  EXPECT_EQ(r.Scale(), 1.0f) << "back to full once it recovers";
}

TEST(AdaptiveResolutionTest, FramesWithinTheBudgetHoldTheScale) {
  for (const double seconds : {2 * kVsync, 1.5 * kVsync, 0.7 * AdaptiveResolution::kBudgetSeconds}) {
    AdaptiveResolution r = OnPhone();
    Feed(r, 0.05, 2.0);
    r.Restart(kPhone);  // as the loop does once the new scale's backing store is made
    const float held = r.Scale();
    ASSERT_LT(held, 1.0f);
    EXPECT_EQ(Feed(r, seconds, 60.0), 0) << seconds << " s frames neither go up nor down";
    EXPECT_EQ(r.Scale(), held);
  }
}

TEST(AdaptiveResolutionTest, StallsAreNotSamples) {
  AdaptiveResolution r = OnPhone();
  // A hidden page's gap between frames, again and again, between frames at 60 fps.
  for (int i = 0; i < 50; ++i) {
    r.AddFrame(2.0);
    Feed(r, kVsync, 0.3);
  }
  EXPECT_EQ(r.Scale(), 1.0f);
}

// A phone whose frames are slow at full scale and fast one step down: it tries full scale again and again.
TEST(AdaptiveResolutionTest, AnEdgeTriesLessAndLessOften) {
  AdaptiveResolution r = OnPhone();
  int ups = 0;
  float last = r.Scale();
  for (double t = 0.0; t < 120.0;) {
    const double frame = r.Scale() == 1.0f ? 0.05 : kVsync;
    r.AddFrame(frame);
    t += frame;
    if (r.Scale() > last) ++ups;
    last = r.Scale();
  }
  // Waits of 2, 4, 8, 16, 16... seconds after each undone try: about 9 in two minutes, not 60.
  EXPECT_GE(ups, 4);
  EXPECT_LE(ups, 12);
}

TEST(AdaptiveResolutionTest, OffStaysAtFullScale) {
  AdaptiveResolution r = OnPhone();
  Feed(r, 0.1, 5.0);
  ASSERT_LT(r.Scale(), 1.0f);
  r.SetEnabled(false);
  EXPECT_EQ(r.Scale(), 1.0f);
  EXPECT_EQ(Feed(r, 0.1, 5.0), 0);
  EXPECT_EQ(r.Scale(), 1.0f);
}

TEST(AdaptiveResolutionTest, ARestartRaisesTheScaleToANewFloor) {
  AdaptiveResolution r = OnPhone();
  Feed(r, 0.1, 30.0);
  ASSERT_LT(r.Scale(), 0.6f);
  r.Restart({309 * 2, 412 * 2});  // turned sideways: the upright game is much smaller
  EXPECT_EQ(r.Scale(), r.Floor());
  EXPECT_NEAR(r.Floor(), 740.0f / 824.0f, 1e-4f);
}

}  // namespace
}  // namespace sg
