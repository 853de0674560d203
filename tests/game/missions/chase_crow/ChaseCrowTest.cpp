// The crow chase played through the joystick (and the arrow keys' axes), on a small fixture with the
// mission's HUD prefab: the crow flies a straight route ahead of the seagull, whose two launchers are
// those of the beach rig. What the 120 hits do (praise, the win), the end of the route (the loss, with the
// launchers stopped), the crow's per-frame slow-down, the seagull's flight under each input, the
// bound on its heading, the edge arrow toward a crow out of view, the tutorial overlay; and on the
// content beach, that a chase nobody steers is lost.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <cstdio>
#include <memory>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/chase_crow/ChaseCrow.h"
#include "game/missions/chase_crow/CrowChasePath.h"
#include "game/seagull/TargetPointer.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

constexpr float kHeight = 8.0f;
const std::string kWorld = "Games/ChaseCrowGame/Variant0/";

json Launcher(const std::string& name, float x) {
  json shell = Obj("Shell", {0, 0, 0.42f},
                   {Comp("RigidBody", {{"mass", 0.6}, {"drag", 0.3}, {"angularDrag", 1}}),
                    Comp("SphereCollider", {{"radius", 0.5}})});
  shell["tag"] = "PoopProj";
  shell["layer"] = ChaseCrow::kShellLayer;
  shell["rotation"] = {-45, 0, 0};
  shell["scale"] = {0.15, 0.15, 0.15};
  return Hidden(Obj(name, {x, 0.12f, 0.05f}, json::array(), {Obj("Tube"), Hidden(shell)}));
}

json ChaseComponent() {
  const std::string hud = "Canvas/ChaseCrowHud/";
  return Comp("ChaseCrow",
              {{"Flash", Ref(hud + "Flash")},
               {"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"Tuto", {Ref(hud + "TutoChaseCrow")}},
               {"Bazooka", {Ref("SeagullModel/BazookaL"), Ref("SeagullModel/BazookaR")}},
               {"CrowLifeUI", Ref(hud + "CrowLife")},
               {"Pointer", Ref(hud + "CrowPointer")}},
              false);
}

// The crow `ahead` units in front of the start and `rise` above it, flying its route straight on along z,
// `length` long.
json World(float ahead, float length, float crowSpeed, float rise = 0.0f) {
  json route =
      Obj("Route", {0, 0, 0}, json::array(),
          {Obj("WP0", {0, kHeight + rise, ahead + length / 2.0f}), Obj("WP1", {0, kHeight + rise, ahead + length})});
  json crow = Obj("Crow", {0, kHeight + rise, ahead},
                  {Comp("RigidBody", {{"useGravity", false}, {"constraints", 126}}),
                   Comp("SphereCollider", {{"isTrigger", true}, {"radius", 1.0}}),
                   Comp("CrowChasePath", {{"PathToFollow", {Ref(kWorld + "Route/WP0"), Ref(kWorld + "Route/WP1")}},
                                          {"speed", crowSpeed}})},
                  {Obj("Wings"), Obj("Body"), Obj("Head"), Obj("Tail")});
  json marker = Obj("ChaseCrowPos", {0, kHeight, 0});
  return Obj("Variant0", {0, 0, 0}, json::array(), {marker, crow, route});
}

class ChasePlay {
 public:
  // A returning player on day 4 with the tutorial at `stage` (-1: a new player's first chase).
  void Play(float ahead, float length, float crowSpeed, int stage = 2, float rise = 0.0f) {
    if (stage >= 0) ReturningPlayer(game, 4, save_keys::kTutoChaseCrow, stage);
    CameraMission chase{"ChaseCrowGame", nullptr, "ChaseCrowHud", {Hidden(World(ahead, length, crowSpeed, rise))}};
    chase.seagullComponents = {ChaseComponent()};
    chase.seagullChildren = {Launcher("BazookaL", 0.3f), Launcher("BazookaR", -0.3f)};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(chase)), "");
    LaunchMission(game);
  }
  ChaseCrow& Chase() { return *OnSeagull<ChaseCrow>(game.engine); }
  CrowChasePath& Path() { return *game.Find("Crow")->GetComponent<CrowChasePath>(); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  int Shells() { return static_cast<int>(game.engine.FindAllWithTag("PoopProj").size()); }
  // Runs frame by frame, counting every praise popup that shows meanwhile.
  void RunCountingPraise(double seconds, std::set<uint64_t>& praise) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      game.RunFrames(1);
      SceneObject* canvas = game.Find("Canvas");
      for (int c = 0; c < canvas->ChildCount(); ++c)
        if (canvas->Child(c)->name == "Perfect(Clone)") praise.insert(autoplay::ObjectKey(*canvas->Child(c)));
    }
  }

  TestGame game;
};

int LightPulses(const TestGame& game) {
  return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), HapticPulse::Light));
}

TEST(ChaseCrowTest, TheHundredAndTwentiethHitWinsWithPraiseEveryTenLives) {
  ChasePlay play;
  play.Play(6.0f, 200.0f, 4.25f);  // the crow keeps its distance, straight ahead: every shell can hit
  std::set<uint64_t> praise;
  bool sawLife10 = false;
  for (int i = 0; i < 600 && play.Chase().CrowLife() > 0; ++i) {
    play.RunCountingPraise(1.0 / 60.0, praise);
    sawLife10 |= play.Chase().CrowLife() == 10;
    ASSERT_FALSE(play.Controller().gameFinish) << "no end before the last life";
  }
  ASSERT_EQ(play.Chase().CrowLife(), 0);
  EXPECT_TRUE(sawLife10);
  EXPECT_EQ(praise.size(), 12u) << "lives 110, 100, ..., 10 and 0";
  EXPECT_EQ(std::count(play.game.haptics.pulses.begin(), play.game.haptics.pulses.end(), HapticPulse::Heavy), 120)
      << "one heavy pulse a hit";
  EXPECT_FALSE(play.Chase().CanControl()) << "the win stops the fire at once";
  EXPECT_FALSE(play.Chase().variableJoystick->Object().ActiveSelf()) << "no stick over the win screen";
  EXPECT_FALSE(play.Path().isStart);
  const int shots = LightPulses(play.game);
  play.RunCountingPraise(0.4, praise);
  EXPECT_FALSE(play.Controller().gameFinish) << "the crow falls for 0.5 s first";
  play.RunCountingPraise(0.2, praise);
  EXPECT_TRUE(play.Controller().gameFinish);
  EXPECT_TRUE(play.Controller().win);
  EXPECT_LT(play.game.Find("Crow")->transform.Position().y, kHeight - 0.5f) << "it tumbles down";
  EXPECT_FALSE(play.game.Find("Crow")->Child(0)->ActiveSelf());
  EXPECT_EQ(LightPulses(play.game), shots) << "no shot after the win";
  EXPECT_EQ(play.Chase().CrowLife(), 0) << "shells reaching the falling crow are no hits";
  EXPECT_EQ(praise.size(), 12u);
}

// The crow straight ahead takes hits until its short route ends. At the loss the launchers stop (one light
// pulse a shot), and the shells still in the air that reach the stopped crow count for nothing.
TEST(ChaseCrowTest, TheEndOfTheRouteLosesStopsTheLaunchersAndLateHitsCountNothing) {
  ChasePlay play;
  play.Play(6.0f, 8.0f, 4.25f);
  EXPECT_TRUE(play.Chase().variableJoystick->Object().ActiveSelf());
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 10.0));
  EXPECT_FALSE(play.Controller().win);
  EXPECT_TRUE(play.Chase().Flash->ActiveSelf());
  EXPECT_FALSE(play.Chase().variableJoystick->Object().ActiveSelf()) << "no stick over the fail screen";
  const int life = play.Chase().CrowLife();
  EXPECT_GT(life, 0);
  EXPECT_LT(life, 120) << "the stream reached the crow";
  const Vec3 crowAt = play.game.Find("Crow")->transform.Position();
  const Vec3 seagullAt = play.Seagull().transform.Position();
  const int shells = play.Shells(), shots = LightPulses(play.game);
  play.game.RunFor(2.0);
  EXPECT_EQ(LightPulses(play.game), shots) << "no shot after the loss";
  EXPECT_LE(play.Shells(), shells);
  EXPECT_EQ(play.Chase().CrowLife(), life) << "hits after the loss";
  EXPECT_EQ(play.game.Find("Crow")->transform.Position(), crowAt) << "the crow stops";
  EXPECT_EQ(play.Seagull().transform.Position(), seagullAt) << "steering stops";
}

// NOTE: the decay is per frame: the same second of play slows the crow twice as much at 60 frames a
// second as at 30.
TEST(ChaseCrowTest, TheCrowSlowsByAFixedStepEveryFrameDownToItsFloor) {
  struct Case {
    float speed;
    int frames;
    double frameTime;
    float expected;
  };
  for (const Case& c : {Case{6.0f, 60, 1.0 / 60.0, 5.7f}, Case{6.0f, 30, 1.0 / 30.0, 5.85f},
                        Case{5.0f, 400, 1.0 / 60.0, 4.5f}, Case{4.0f, 60, 1.0 / 60.0, 4.0f}}) {
    ChasePlay play;
    play.Play(30.0f, 400.0f, c.speed);
    const float before = play.Path().speed;
    for (int i = 0; i < c.frames; ++i) play.game.engine.RunFrame(c.frameTime);
    EXPECT_NEAR(before, c.speed, 0.011f) << "the start press's frame already slowed it once";
    EXPECT_NEAR(play.Path().speed, c.expected, 0.006f) << c.speed << " over " << c.frames << " frames";
  }
}

// The route's next waypoint is taken in the frame after the one that brought the crow within reach: the
// distance is measured before the move.
TEST(ChaseCrowTest, AWaypointIsPassedFromWithinReachBeforeTheMove) {
  ChasePlay play;
  play.Play(30.0f, 400.0f, 6.0f);  // 6 units a second: 0.1 a frame
  CrowChasePath& path = play.Path();
  SceneObject& crow = *play.game.Find("Crow");
  SceneObject& first = *path.PathToFollow[0];
  first.transform.localPosition = crow.transform.Position() + Vec3(0.0f, 0.0f, 1.25f);
  bool sawWithin = false;
  for (int i = 0; i < 10 && path.CurrentWayPointID == 0; ++i) {
    play.game.RunFrames(1);
    const float d = glm::distance(crow.transform.Position(), first.transform.Position());
    if (!sawWithin && d <= path.reachDistance) {
      sawWithin = true;
      EXPECT_EQ(path.CurrentWayPointID, 0) << "within reach only after this frame's move";
    }
  }
  EXPECT_TRUE(sawWithin);
  EXPECT_EQ(path.CurrentWayPointID, 1);
}

// The seagull's flight for one second of each input: the on-screen joystick (finger or mouse), and the
// "Horizontal" / "Vertical" axes that the arrow keys and a gamepad's left stick drive.
TEST(ChaseCrowTest, TheSeagullFliesOnAndEveryInputSteersIt) {
  struct Case {
    const char* name;
    Vec2 joystick;  // tilt of the on-screen stick, held; zero: not touched
    Vec2 axes;      // the input axes
    float turn;     // degrees of heading after one second
  };
  for (const Case& c : {Case{"nothing held", {0, 0}, {0, 0}, 0.0f}, Case{"stick full right", {1, 0}, {0, 0}, 20.0f},
                        Case{"right arrow", {0, 0}, {1, 0}, 20.0f}, Case{"up arrow", {0, 0}, {0, 1}, 0.0f},
                        Case{"gamepad half left", {0, 0}, {-0.5f, 0}, -10.0f}}) {
    ChasePlay play;
    play.Play(30.0f, 400.0f, 8.0f);
    const Vec3 start = play.Seagull().transform.Position();
    if (c.joystick != Vec2(0.0f)) play.game.HoldJoystick(*play.Chase().variableJoystick, c.joystick);
    play.game.SetAxis("Horizontal", c.axes.x);
    play.game.SetAxis("Vertical", c.axes.y);
    const int steps = static_cast<int>(play.game.engine.time.physicsStepCount);
    play.game.RunFor(1.0);
    const int flown = static_cast<int>(play.game.engine.time.physicsStepCount) - steps;
    float heading = play.Seagull().transform.EulerAngles().y;
    if (heading > 180.0f) heading -= 360.0f;
    const float tilt = c.joystick != Vec2(0.0f) ? 0.95f : 1.0f;  // the held stick reads 0.95 of its tilt
    EXPECT_NEAR(heading, c.turn * tilt, 1.0f) << c.name;
    const Vec3 moved = play.Seagull().transform.Position() - start;
    const float climb = (c.axes.y + c.joystick.y) * 0.03f * static_cast<float>(flown);
    EXPECT_NEAR(moved.y, climb, 0.05f) << c.name;
    if (c.turn == 0.0f) EXPECT_NEAR(moved.z, 0.085f * static_cast<float>(flown), 0.02f) << c.name;
    if (c.turn != 0.0f) EXPECT_GT(moved.x * c.turn, 0.0f) << c.name << ": it slides and turns the same way";
  }
}

float Heading(SceneObject& object) {
  const float y = object.transform.EulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

// A stick held over to one side turns the seagull only so far: the chase stays ahead, whichever way
// and however long it is held, and the other way turns it back at once.
TEST(ChaseCrowTest, AHeldTurnStopsAtItsBoundAndTurnsBackAtOnce) {
  for (float side : {1.0f, -1.0f}) {
    ChasePlay play;
    play.Play(30.0f, 400.0f, 8.0f);
    play.game.HoldJoystick(*play.Chase().variableJoystick, {side, 0.0f});
    play.game.RunFor(6.0);  // 114 degrees unbounded
    EXPECT_NEAR(Heading(play.Seagull()), side * ChaseCrow::kMaxHeading, 0.5f) << side;
    play.game.PointerUp();
    play.game.HoldJoystick(*play.Chase().variableJoystick, {-side, 0.0f});
    play.game.RunFor(1.0);
    EXPECT_NEAR(Heading(play.Seagull()), side * (ChaseCrow::kMaxHeading - 19.0f), 1.5f) << side;
  }
}

// The crow out of view has an arrow at the screen's edge on its side; back in view, or once the chase
// is over, the arrow goes.
TEST(ChaseCrowTest, AnEdgeArrowPointsAtTheCrowWhileTheCameraDoesNotShowIt) {
  ChasePlay play;
  play.Play(12.0f, 80.0f, 4.25f, 2, 3.0f);  // high over the stream: no hit ends the chase early
  SceneObject& arrow = *play.Chase().Pointer->Child(0);
  SceneObject& crow = *play.game.Find("Crow");
  auto crowInView = [&] {
    Vec2 p;
    return autoplay::WorldToScreen(play.game.engine, crow.transform.Position(), p) && p.x >= 0.0f &&
           p.x <= play.game.engine.screenSize.x && p.y >= 0.0f && p.y <= play.game.engine.screenSize.y;
  };
  play.game.RunFor(4.0);  // the camera swings round behind the seagull
  ASSERT_TRUE(crowInView());
  EXPECT_FALSE(autoplay::Shown(&arrow));
  play.game.HoldJoystick(*play.Chase().variableJoystick, {1.0f, 0.0f});  // away to the right: the crow goes left
  ASSERT_TRUE(play.game.RunUntil([&] { return !crowInView(); }, 6.0));
  play.game.RunFor(0.5);
  ASSERT_FALSE(crowInView());
  ASSERT_TRUE(autoplay::Shown(&arrow));
  const float degrees = play.Chase().Pointer->transform.LocalEulerAngles().z;
  EXPECT_GT(degrees, 100.0f) << "pointing left";
  EXPECT_LT(degrees, 260.0f) << "pointing left";
  play.game.PointerUp();
  play.game.HoldJoystick(*play.Chase().variableJoystick, {-1.0f, 0.0f});
  ASSERT_TRUE(play.game.RunUntil([&] { return crowInView(); }, 6.0));
  play.game.RunFrames(1);
  EXPECT_FALSE(autoplay::Shown(&arrow));
  play.game.HoldJoystick(*play.Chase().variableJoystick, {1.0f, 1.0f});  // up and away until the route ends
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 30.0));
  play.game.RunFrames(1);
  EXPECT_FALSE(autoplay::Shown(&arrow)) << "no arrow over the fail screen";
}

// The content chase played by nobody: start pressed, the screen never touched. The crow's route keeps
// it above or below a seagull flying straight on, so the shells never reach it and the chase is lost.
TEST(ChaseCrowTest, OnTheBeachAChaseNobodySteersIsLost) {
  TestGame game(11);
  SeedCareer(game, 4);
  game.save.SetInt(save_keys::kTutoChaseCrow, 2);
  GameController* controller = LoadBeach(game, "");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->miniGame, "ChaseCrowGame");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
  Autoplayer idle(game.engine, -1, 0, lines.get());
  idle.SetIdle(true);
  game.engine.SetInputBackend(&idle.Input());
  for (int frame = 0; frame < 60 * 100 && !controller->gameFinish; ++frame) {
    idle.BeforeFrame();
    game.RunFrames(1);
  }
  ASSERT_TRUE(controller->gameFinish) << "the crow reaches the end of its route";
  EXPECT_FALSE(controller->win);
  EXPECT_EQ(OnSeagull<ChaseCrow>(game.engine)->CrowLife(), 120);
  const int shots = LightPulses(game);
  game.RunFor(3.0);  // the fail screen left up: nobody presses its retry
  EXPECT_EQ(LightPulses(game), shots) << "the fail screen's launchers fire nothing";
}

TEST(ChaseCrowTest, TheTutorialOverlayShowsTwoSecondsOnTheFirstChaseOnly) {
  for (int stage : {-1, 2}) {
    ChasePlay play;
    play.Play(30.0f, 400.0f, 8.0f, stage);
    SceneObject* overlay = play.Chase().Tuto[0].Get();
    EXPECT_EQ(overlay->ActiveSelf(), stage < 0) << "stage " << stage;
    play.game.RunFor(2.1);
    EXPECT_FALSE(overlay->ActiveSelf()) << "stage " << stage;
    if (stage < 0)
      EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoChaseCrow), 1) << "passed; done is for the win to store";
  }
}

}  // namespace
}  // namespace sg
