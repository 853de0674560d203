// The fly mission played through the joystick and the arrow keys' axes, on a small fixture with the
// mission's HUD prefab: a course of rings straight ahead of the seagull. What the end ring decides, a
// ring left behind and a flight off the course said and lost at once, a fail volume's loss at once, the
// counter, the flight under each input, the tutorial overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/fly/FlyGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

constexpr float kHeight = 5.0f;

json FlyComponent() {
  const std::string hud = "Canvas/FlyHud/";
  return Comp("FlyGame",
              {{"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"Flash", Ref(hud + "Flash")},
               {"RingCount", Ref(hud + "RingCount")},
               {"Tuto", {Ref(hud + "TutoFlight")}}},
              false);
}

// A trigger volume tagged `tag` at `x` sideways and `z` ahead of the start, at the seagull's height.
json Volume(const std::string& name, const std::string& tag, float x, float z, json children = json::array()) {
  json o =
      Obj(name, {x, kHeight + 0.15f, z}, {Comp("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 0.4}}})}, children);
  o["tag"] = tag;
  return o;
}

class FlyPlay {
 public:
  // A returning player on day 6 with the tutorial at `stage` (-1: a new player), the course `volumes`.
  void Play(json volumes, int stage = 2) {
    if (stage >= 0) ReturningPlayer(game, 6, save_keys::kTutoFlight, stage);
    volumes.push_back(Obj("FlyPos", {0, kHeight, 0}));
    CameraMission fly{"FlyGame", nullptr, "FlyHud", {Hidden(Obj("Variant0", {0, 0, 0}, json::array(), volumes))}};
    fly.seagullComponents = {FlyComponent()};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(fly)), "");
    LaunchMission(game);
  }
  FlyGame& Fly() { return *OnSeagull<FlyGame>(game.engine); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  std::string Counter() { return Fly().RingCount->Child(0)->GetComponent<Text>()->text; }
  std::string FlashText() { return Fly().Flash->Child(0)->GetComponent<Text>()->text; }

  TestGame game;
};

// A ring missed is said and lost as the seagull leaves it behind, not at the end ring.
TEST(FlyGameTest, EveryRingFlownThroughWinsAtTheEndRingAndAMissedOneLosesAtOnce) {
  struct Case {
    const char* name;
    float secondRingX;  // sideways place of the middle ring: 0 on the seagull's line, 6 out of its way
    bool win;
    std::string counterAtEnd;
    float endBefore;  // the flight ends before the seagull reaches this z
  };
  for (const Case& c : {Case{"all three flown through", 0.0f, true, "3/3", 9.5f},
                        Case{"the middle one missed", 6.0f, false, "1/3", 7.2f}}) {
    FlyPlay play;
    json end = Volume("EndRing", "Ring", 0, 9, {Hidden(Obj("Confetti"))});
    play.Play({Volume("Ring0", "Ring", 0, 3), Volume("Ring1", "Ring", c.secondRingX, 6), end});
    EXPECT_EQ(play.Counter(), "0/3") << c.name;
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Fly().Points() == 1; }, 2.0)) << c.name;
    EXPECT_EQ(play.Counter(), "1/3") << c.name;
    play.game.RunFrames(1);
    EXPECT_EQ(play.game.Find("Ring0"), nullptr) << c.name << ": a ring counts once, it goes";
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0)) << c.name;
    EXPECT_EQ(play.Controller().win, c.win) << c.name;
    EXPECT_EQ(play.Counter(), c.counterAtEnd) << c.name;
    EXPECT_LT(play.Seagull().transform.Position().z, c.endBefore) << c.name;
    EXPECT_FALSE(play.Fly().RingCount->ActiveSelf()) << c.name;
    EXPECT_FALSE(play.Fly().variableJoystick->Object().ActiveSelf()) << c.name << ": no stick over the result";
    EXPECT_EQ(play.Fly().Flash->ActiveSelf(), !c.win) << c.name;
    if (!c.win) EXPECT_EQ(play.FlashText(), "RING MISSED!") << c.name;
    EXPECT_EQ(play.game.Find("Confetti") != nullptr, c.win) << c.name << ": the end ring's child shows on a win";
    const Vec3 at = play.Seagull().transform.Position();
    play.game.RunFor(0.5);
    EXPECT_EQ(play.Seagull().transform.Position(), at) << c.name << ": it hovers after the end";
  }
}

TEST(FlyGameTest, AFailVolumeTheEndRingPassedByAndAFlightAwayFromTheRingsLose) {
  struct Case {
    const char* name;
    json course;
    std::string flash;
    float endBefore;  // the flight ends before the seagull reaches this z
  };
  const std::string hudText = "OFF COURSE!";  // the prefab's own text, kept for a fail volume
  for (const Case& c :
       {Case{"a fail volume",
             {Volume("Ring0", "Ring", 0, 3), Volume("Cloud", "FailRing", 0, 6), Volume("EndRing", "Ring", 0, 9)},
             hudText,
             7.0f},
        Case{"the end ring passed by",
             {Volume("Ring0", "Ring", 0, 3), Volume("EndRing", "Ring", 8, 9)},
             "RING MISSED!",
             10.2f},
        // A ring behind at the start was never ahead: flying on is no miss of it, but leads away from it.
        Case{"away from the only ring", {Volume("EndRing", "Ring", 0, -39)}, "OFF COURSE!", 1.5f}}) {
    FlyPlay play;
    play.Play(c.course);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 4.0)) << c.name;
    EXPECT_FALSE(play.Controller().win) << c.name;
    EXPECT_LT(play.Seagull().transform.Position().z, c.endBefore) << c.name;
    EXPECT_TRUE(play.Fly().Flash->ActiveSelf()) << c.name;
    EXPECT_FALSE(play.Fly().variableJoystick->Object().ActiveSelf()) << c.name << ": no stick over the result";
    EXPECT_EQ(play.FlashText(), c.flash) << c.name;
  }
}

// One second of each input: the on-screen joystick (finger or mouse), the arrow keys' and a gamepad's axes.
TEST(FlyGameTest, TheSeagullFliesOnAndEveryInputSteersIt) {
  struct Case {
    const char* name;
    Vec2 joystick;
    Vec2 axes;
    float turn;  // degrees after one second
  };
  for (const Case& c : {Case{"nothing held", {0, 0}, {0, 0}, 0.0f}, Case{"stick full right", {1, 0}, {0, 0}, 20.0f},
                        Case{"left arrow", {0, 0}, {-1, 0}, -20.0f}, Case{"gamepad down", {0, 0}, {0, -0.5f}, 0.0f}}) {
    FlyPlay play;
    play.Play({Volume("EndRing", "Ring", 30, 20)});
    const Vec3 start = play.Seagull().transform.Position();
    if (c.joystick != Vec2(0.0f)) play.game.HoldJoystick(*play.Fly().variableJoystick, c.joystick);
    play.game.SetAxis("Horizontal", c.axes.x);
    play.game.SetAxis("Vertical", c.axes.y);
    const auto steps = play.game.engine.time.physicsStepCount;
    play.game.RunFor(1.0);
    const float flown = static_cast<float>(play.game.engine.time.physicsStepCount - steps);
    float heading = play.Seagull().transform.EulerAngles().y;
    if (heading > 180.0f) heading -= 360.0f;
    const float tilt = c.joystick != Vec2(0.0f) ? 0.95f : 1.0f;  // the held stick reads 0.95 of its tilt
    EXPECT_NEAR(heading, c.turn * tilt, 1.0f) << c.name;
    const Vec3 moved = play.Seagull().transform.Position() - start;
    EXPECT_NEAR(moved.y, c.axes.y * 0.04f * flown, 0.05f) << c.name;
    if (c.turn == 0.0f) EXPECT_NEAR(moved.z, 0.095f * flown, 0.02f) << c.name;
    if (c.turn != 0.0f) EXPECT_GT(moved.x * c.turn, 0.0f) << c.name << ": it slides and turns the same way";
  }
}

TEST(FlyGameTest, TheTutorialOverlayShowsTwoSecondsOnTheFirstFlightOnly) {
  for (int stage : {-1, 2}) {
    FlyPlay play;
    play.Play({Volume("EndRing", "Ring", 30, 20)}, stage);
    SceneObject* overlay = play.Fly().Tuto[0].Get();
    EXPECT_EQ(overlay->ActiveSelf(), stage < 0) << "stage " << stage;
    play.game.RunFor(2.1);
    EXPECT_FALSE(overlay->ActiveSelf()) << "stage " << stage;
  }
}

}  // namespace
}  // namespace sg
