// The strategies' kit through real input on a small fixture: a thumb held and tilted on the on-screen
// joystick (on a screen smaller than the canvas, so pixels and canvas units differ), taps on UI elements
// by path, the tilt toward a world point, and world points seen through the main camera; and the opening
// every strategy plays through: the run's deliberate misses and the frames sat out.
#include "app/autoplay/StrategyKit.h"

#include <gtest/gtest.h>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/ui/Joystick.h"
#include "game/game_flow/GameController.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using autoplay::StickFrame;

constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "UiRect", "fields": {"size": [1080, 960], "anchor": [0.5, 0], "pivot": [0.5, 0]}},
      {"type": "Joystick"}], "children": [
      {"name": "Background", "components": [{"type": "UiRect", "fields": {"size": [200, 200]}}, {"type": "Image"}],
       "children": [{"name": "Handle", "components": [{"type": "UiRect", "fields": {"size": [80, 80]}},
                                                        {"type": "Image"}]}]}]},
    {"name": "Panel", "children": [
      {"name": "Ok", "position": [100, 300, 0], "components": [{"type": "UiRect", "fields": {"size": [200, 100]}}]}]},
    {"name": "Closed", "active": false, "children": [
      {"name": "Ok", "components": [{"type": "UiRect", "fields": {"size": [200, 100]}}]}]}]}]})";

class StrategyKit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game.LoadInline(kScene), "");
    game.engine.screenSize = {540.0f, 960.0f};  // half the canvas: 0.5 pixels a canvas unit
    game.engine.SetInputBackend(&finger.Input());
    stick = game.Find("Stick")->GetComponent<Joystick>();
    Frame();
  }
  void Frame() {
    finger.BeforeFrame();
    game.RunFrames(1);
  }

  TestGame game;
  Finger finger;
  Joystick* stick = nullptr;
};

TEST_F(StrategyKit, AHeldThumbTiltsTheStickAsAsked) {
  autoplay::StickHold thumb;
  ASSERT_TRUE(thumb.Grab(finger, *stick));
  Frame();
  for (Vec2 axes : {Vec2(1.0f, 0.0f), Vec2(0.6f, -0.8f), Vec2(0.0f, 0.5f), Vec2(-1.0f, 0.0f)}) {
    thumb.Tilt(finger, *stick, axes);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.95f * axes.x, 1e-3f) << axes.x << ", " << axes.y;
    EXPECT_NEAR(stick->Vertical(), 0.95f * axes.y, 1e-3f) << axes.x << ", " << axes.y;
  }
  thumb.Release(finger);
  Frame();
  EXPECT_FALSE(thumb.Held());
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST_F(StrategyKit, AFingerStillDownLiftsBeforeTheThumbGoesOnTheStick) {
  finger.Press({100.0f, 900.0f});
  Frame();
  autoplay::StickHold thumb;
  EXPECT_FALSE(thumb.Grab(finger, *stick));
  EXPECT_FALSE(finger.Down());
  Frame();
  EXPECT_TRUE(thumb.Grab(finger, *stick));
  Frame();
  thumb.Tilt(finger, *stick, {0.0f, 1.0f});
  Frame();
  EXPECT_NEAR(stick->Vertical(), 0.95f, 1e-3f);
}

TEST_F(StrategyKit, TapsOnlyAShownElement) {
  SceneObject* canvas = game.Find("Canvas");
  EXPECT_FALSE(autoplay::TapUiAt(finger, canvas, "Closed/Ok"));
  EXPECT_FALSE(finger.Down());
  EXPECT_FALSE(autoplay::TapUiAt(finger, canvas, "Panel/Missing"));
  ASSERT_TRUE(autoplay::TapUiAt(finger, canvas, "Panel/Ok"));
  EXPECT_TRUE(finger.Down());
  // The centre of the element: canvas (640, 1260), at half scale.
  EXPECT_EQ(finger.Input().PointerPosition(), Vec2(320.0f, 630.0f));
  Frame();
  Frame();
  EXPECT_FALSE(finger.Down()) << "a tap lifts in the next frame";
}

TEST(StrategyKitAxes, TiltTowardAPointAlongTheStickFrame) {
  // The poop's stick: right tilt moves along +z, up tilt along -x.
  const StickFrame poop{{0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
  struct Case {
    Vec3 to;
    Vec2 axes;
  } cases[] = {
      {{0.0f, 0.0f, 3.0f}, {1.0f, 0.0f}},    // far: full tilt
      {{-4.0f, -9.0f, 0.0f}, {0.0f, 1.0f}},  // height does not steer
      {{0.0f, 0.0f, 0.3f}, {0.5f, 0.0f}},    // within the full-tilt distance: proportional
      {{3.0f, 0.0f, -3.0f}, {-0.70711f, -0.70711f}},
      {{0.02f, 0.0f, 0.02f}, {0.0f, 0.0f}},  // inside the dead zone
  };
  for (const Case& c : cases) {
    const Vec2 axes = autoplay::AxesToward(Vec3(0.0f), c.to, poop, 0.6f);
    EXPECT_NEAR(axes.x, c.axes.x, 1e-4f) << c.to.x << ", " << c.to.z;
    EXPECT_NEAR(axes.y, c.axes.y, 1e-4f) << c.to.x << ", " << c.to.z;
  }
}

TEST_F(StrategyKit, WorldPointsThroughTheMainCamera) {
  Vec2 screen;
  ASSERT_TRUE(autoplay::WorldToScreen(game.engine, {0.0f, 0.0f, 10.0f}, screen));
  EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
  EXPECT_FALSE(autoplay::WorldToScreen(game.engine, {0.0f, 0.0f, -10.0f}, screen)) << "behind the camera";
}

// A beginner's hand (it lands a few pixels off, afresh for each press): a hold asked for frame after frame is
// one press, whose thumb stays where it landed until the hold ends.
TEST_F(StrategyKit, AHoldIsOnePressOnTheMiddleUntilLetGo) {
  autoplay::Beginner beginner;
  finger.SetBeginner(&beginner);
  const auto frames = [&](bool hold, double from, double to) {
    for (double now = from; now < to; now += 0.1) {
      autoplay::HoldScreen(game.engine, finger, hold);
      finger.BeforeFrame(now);
      game.RunFrames(1);
    }
  };
  frames(true, 0.0, 1.0);
  ASSERT_TRUE(finger.Input().PointerHeld());
  const Vec2 landed = finger.Input().PointerPosition();
  EXPECT_LE(glm::distance(landed, Vec2(270.0f, 480.0f)), autoplay::Beginner::kPointingError + 1e-3f);
  frames(true, 1.0, 3.0);
  EXPECT_TRUE(finger.Input().PointerHeld());
  EXPECT_EQ(finger.Input().PointerPosition(), landed) << "a hold that goes on is no new press";
  frames(false, 3.0, 4.0);
  EXPECT_FALSE(finger.Input().PointerHeld());
}

// A run of three misses played by strategies one after another (each retry stages its scene, and with it
// a new strategy): one that decides once per attempt, however often it asks, and one that starts an
// attempt at each grab of the stick.
TEST_F(StrategyKit, EachAttemptTakesOneMissWhileAnyIsLeft) {
  int missesLeft = 3;
  AutoplayContext context{game.engine, finger, missesLeft};
  autoplay::DeliberateMiss first;
  EXPECT_FALSE(first.Missing()) << "nothing is thrown away before an attempt starts";
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(first.Decide(context)) << "frame " << frame;
  EXPECT_TRUE(first.Missing());
  EXPECT_EQ(missesLeft, 2) << "one attempt, one miss, however many frames ask";

  autoplay::DeliberateMiss grabs;
  const bool expected[] = {true, true, false, false};  // the two misses left, then played to win
  for (int grab = 0; grab < 4; ++grab) {
    EXPECT_EQ(grabs.Begin(context), expected[grab]) << "grab " << grab;
    EXPECT_EQ(grabs.Decide(context), expected[grab]) << "a decided attempt keeps its answer, grab " << grab;
  }
  EXPECT_EQ(missesLeft, 0);
  autoplay::DeliberateMiss last;
  EXPECT_FALSE(last.Decide(context));
  EXPECT_EQ(missesLeft, 0);
}

TEST(StrategyKitRest, SitsOutTheFramesAskedThenPlays) {
  struct Case {
    int afterStart;
    int restLater;  // frames of a rest asked for once play has begun (0: none)
  } cases[] = {{1, 0}, {3, 0}, {3, 45}, {0, 2}};
  for (const Case& c : cases) {
    autoplay::FrameRest rest;
    int sat = 0;
    while (rest.Resting(c.afterStart) && sat < 100) ++sat;
    EXPECT_EQ(sat, c.afterStart) << "after start " << c.afterStart;
    if (c.restLater == 0) {
      EXPECT_FALSE(rest.Resting(c.afterStart)) << "the start's rest comes once, after start " << c.afterStart;
      continue;
    }
    rest.Rest(c.restLater);
    sat = 0;
    while (rest.Resting(c.afterStart) && sat < 100) ++sat;
    EXPECT_EQ(sat, c.restLater) << "a rest of " << c.restLater;
  }
}

TEST(StrategyKitLookups, ThePlayerAndTheDaysVariantComeFromTheController) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "GameController"}]},
    {"name": "Seagull"},
    {"name": "Games", "children": [{"name": "Kind0"}, {"name": "Kind1"}]}]})"),
            "");
  auto* controller = game.Find("Cam")->GetComponent<GameController>();
  ASSERT_NE(controller, nullptr);
  controller->Player = game.Find("Seagull");
  EXPECT_EQ(autoplay::Player(game.engine), game.Find("Seagull"));
  const SceneObject* games = game.Find("Games");
  const struct {
    int kind;
    const char* variant;  // null: none
  } cases[] = {{0, "Kind0"}, {1, "Kind1"}, {2, nullptr}};
  for (const auto& c : cases) {
    controller->kind = c.kind;
    const SceneObject* variant = autoplay::DayVariant(game.engine, games);
    EXPECT_EQ(variant ? variant->name : "none", c.variant ? c.variant : "none") << "kind " << c.kind;
  }
  EXPECT_EQ(autoplay::DayVariant(game.engine, nullptr), nullptr);
}

}  // namespace
}  // namespace sg
