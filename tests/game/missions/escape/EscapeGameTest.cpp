// The escape mission played through taps on a small fixture: a straight route, the mission's own HUD,
// pursuer and cage prefabs, and the camera of the fixture rig looking down the route. The win on the
// last but one waypoint, the catch, the knock-out and the faster wake-up, taps that miss, the tutorial's
// slow motion, and the game's speed after a mission that ended slowed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/escape/EscapeGame.h"
#include "game/people/PeopleScript.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

constexpr float kSpeed = 2.0f;

struct Course {
  std::vector<Vec3> route{{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}};
  std::vector<Vec3> pursuers;
};

std::string SceneOf(const Course& c) {
  json waypoints = json::array();
  for (size_t i = 0; i < c.route.size(); ++i) waypoints.push_back(Obj("WP" + std::to_string(i), c.route[i]));
  json pursuers = json::array();
  for (size_t i = 0; i < c.pursuers.size(); ++i) {
    const Vec3 p = c.pursuers[i];
    pursuers.push_back(
        {{"prefab", "EscapePursuer"}, {"name", "Pursuer" + std::to_string(i)}, {"position", {p.x, p.y, p.z}}});
  }
  json variant = Hidden(Obj("Variant0", Vec3(0.0f), json::array(),
                            {Obj("Route", Vec3(0.0f), {Comp("WaypointPath")}, waypoints),
                             Obj("Pursuers", Vec3(0.0f), json::array(), pursuers),
                             Obj("EscapePlayerPos"),
                             Obj("End", c.route.back(), json::array(), {Hidden(Obj("Safe"))}),
                             Hidden(Obj("Explosion")),
                             {{"prefab", "Cage"}, {"components", {Comp("CageScript")}}}}));
  CameraMission escape{"EscapeGame", nullptr, "EscapeHud", {variant, Hidden(Obj("NeverDrawn"))}};
  escape.extraObjects = {Obj("EscapeGamePos", {0, 0, 0})};
  escape.seagullComponents = {Comp("EscapeGame",
                                   {{"Flash", Ref("Canvas/EscapeHud/Flash")},
                                    {"Game", Ref("Games/EscapeGame")},
                                    {"Explosion", Ref("Games/EscapeGame/Variant0/Explosion")},
                                    {"Cage", Ref("Games/EscapeGame/Variant0/Cage")},
                                    {"speed", kSpeed},
                                    {"speedAnim", 1},
                                    {"Tuto", {Ref("Canvas/EscapeHud/TutoEscape")}}},
                                   false)};
  return CameraMissionScene(escape);
}

class EscapePlay {
 public:
  explicit EscapePlay(uint64_t seed = 1) : game(seed) {}

  // A returning player on day 7 with the tutorial at `stage`; pressed start.
  void Play(const Course& course, int stage = 3) {
    ReturningPlayer(game, 7, save_keys::kTutoEscape, stage);
    ASSERT_EQ(game.LoadInline(SceneOf(course)), "");
    LaunchMission(game);
    // The fixture's camera stands still behind the start, looking down the route.
    SmoothFollow::MainRig(game.engine)->SetEnabled(false);
    SceneObject* rig = game.Find("Main Camera Rig");
    rig->transform.SetPosition({0, 3, -9});
    rig->transform.LookAt({0, 0.5f, 2});
  }

  EscapeGame& Escape() { return *Seagull().GetComponent<EscapeGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  SceneObject& Pursuer(int i) { return *game.Find("Pursuer" + std::to_string(i)); }
  PeopleScript& Chaser(int i) { return *Pursuer(i).GetComponent<PeopleScript>(); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("EscapeHud/" + path); }
  void TapPursuer(int i) {
    const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(Pursuer(i).Child(0)->transform.Position());
    game.Tap({s.x, s.y});
  }
  float TimeScale() { return game.engine.time.timeScale; }

  TestGame game;
};

// The win comes on reaching the last but one waypoint, 1.5 s after the walk has stopped there; a route of
// a single waypoint is won at once.
TEST(EscapeGameTest, ReachingTheLastButOneWaypointWins) {
  struct Case {
    std::vector<Vec3> route;
    double walk;  // seconds until the walk stops
  };
  for (const Case& c :
       {Case{{{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}}, (8.0 - 1.0) / kSpeed}, Case{{{0, 0, 0}}, 0.0}}) {
    SCOPED_TRACE(std::to_string(c.route.size()) + " waypoints");
    EscapePlay play;
    play.Play({c.route, {}});
    const double from = play.game.engine.time.time;
    ASSERT_TRUE(play.game.RunUntil([&] { return !play.Escape().isStart; }, 10.0));
    EXPECT_NEAR(play.game.engine.time.time - from, c.walk, 0.1);
    const Vec3 stop = play.Seagull().transform.Position();
    EXPECT_FALSE(play.Controller().gameFinish);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 2.0));
    EXPECT_NEAR(play.game.engine.time.time - from, c.walk + 1.5, 0.1);
    EXPECT_TRUE(play.Controller().win);
    EXPECT_TRUE(play.game.Find("End")->Child(0)->ActiveSelf());
    EXPECT_FALSE(SmoothFollow::MainRig(play.game.engine)->Enabled());
    EXPECT_TRUE(VecNear(play.Seagull().transform.Position(), stop, 0.02f)) << "no waypoint past the end is walked to";
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoEscape), 3);
  }
}

// A pursuer's body touching the seagull loses 2.8 s later; every pursuer stops, and the cage thrown from
// the catcher lands on the seagull.
TEST(EscapeGameTest, APursuerThatReachesTheSeagullCagesIt) {
  EscapePlay play;
  play.Play({{{0, 0, 0}, {0, 0, 30}, {0, 0, 31}}, {{0, 0, -2.5f}, {3, 0, -8}}});
  EXPECT_TRUE(play.Chaser(0).isStart);
  ASSERT_TRUE(play.game.RunUntil([&] { return !play.Escape().isStart; }, 10.0));
  const double caught = play.game.engine.time.time;
  EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
  EXPECT_FALSE(play.Chaser(0).isStart);
  EXPECT_FALSE(play.Chaser(1).isStart);
  const Vec3 far = play.Pursuer(1).transform.Position();
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_NEAR(play.game.engine.time.time - caught, 2.8, 0.05);
  EXPECT_FALSE(play.Controller().win);
  SceneObject* cage = play.Seagull().FindChild("Cage(Clone)");
  ASSERT_NE(cage, nullptr);
  EXPECT_TRUE(cage->Child(2)->ActiveSelf());
  EXPECT_TRUE(VecNear(play.Pursuer(1).transform.Position(), far, 0.01f)) << "the others stopped with the catch";
}

// The touch does not look at the pursuer's state: walking into a knocked-out pursuer loses too.
TEST(EscapeGameTest, AKnockedOutPursuerStillCatches) {
  EscapePlay play;
  play.Play({{{0, 0, 0}, {0, 0, 30}, {0, 0, 31}}, {{0, 0, 2.5f}}});
  play.TapPursuer(0);
  ASSERT_EQ(play.Chaser(0).speed, 0.0f);
  ASSERT_TRUE(play.game.RunUntil([&] { return !play.Escape().isStart; }, 1.4)) << "walked into it while it stood";
  EXPECT_EQ(play.Chaser(0).speed, 0.0f);
  EXPECT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_FALSE(play.Controller().win);
}

// A knocked-out pursuer stands for 1.5 s, then runs faster (5..6.5 instead of 3..6); a second knock-out
// starts the 1.5 s again. A tap beside the pursuers does nothing.
TEST(EscapeGameTest, ATappedPursuerStandsForASecondAndAHalfThenRunsFaster) {
  EscapePlay play;
  play.Play({{{0, 0, 0}, {0, 0, 60}, {0, 0, 61}}, {{0, 0, -7}}});
  const float first = play.Chaser(0).speed;
  EXPECT_GE(first, 3.0f);
  EXPECT_LE(first, 6.0f);
  const Vec3 ground = Camera::Main(play.game.engine)->WorldToScreenPoint({2, 0, 3});
  play.game.Tap({ground.x, ground.y});  // the ground's collider is hit first: no pursuer's tap area
  play.game.Tap({60, 1800});            // the sky: nothing is hit
  EXPECT_EQ(play.Chaser(0).speed, first);
  play.TapPursuer(0);
  EXPECT_EQ(play.Chaser(0).speed, 0.0f);
  EXPECT_EQ(play.game.haptics.pulses.size(), 2u) << "the start press and the knock-out";
  SceneObject* spot = play.Pursuer(0).FindByPath("Target/FX/Spot");
  ASSERT_EQ(spot->ChildCount(), 1) << "the knock-out's effect sits on the pursuer";
  const Vec3 down = play.Pursuer(0).transform.Position();
  play.game.RunFor(1.0);
  EXPECT_TRUE(VecNear(play.Pursuer(0).transform.Position(), down, 0.01f));
  play.TapPursuer(0);  // again, 1 s in: the 1.5 s start over
  play.game.RunFor(1.4);
  EXPECT_EQ(play.Chaser(0).speed, 0.0f);
  play.game.RunFor(0.2);
  EXPECT_EQ(spot->ChildCount(), 0) << "each effect lasts as long as its knock-out";
  EXPECT_GE(play.Chaser(0).speed, 5.0f);
  EXPECT_LE(play.Chaser(0).speed, 6.5f);
  EXPECT_TRUE(play.Escape().isStart);
}

// A first play slows the whole game to 0.3 from 1 s after the start until the first knock-out; a tap in
// that first second cancels the tutorial. With the tutorial done nothing is slowed.
TEST(EscapeGameTest, TheTutorialSlowsTheGameUntilTheFirstKnockOut) {
  {
    EscapePlay play;
    play.Play({{{0, 0, 0}, {0, 0, 60}, {0, 0, 61}}, {{0, 0, -9}}}, 0);
    play.game.RunFor(0.9);
    EXPECT_EQ(play.TimeScale(), 1.0f);
    play.game.RunFor(0.2);
    EXPECT_EQ(play.TimeScale(), EscapeGame::kTutoTimeScale);
    EXPECT_TRUE(play.Hud("TutoEscape")->ActiveSelf());
    play.TapPursuer(0);
    EXPECT_EQ(play.TimeScale(), 1.0f);
    EXPECT_FALSE(play.Hud("TutoEscape")->ActiveSelf());
  }
  {
    EscapePlay play;
    play.Play({{{0, 0, 0}, {0, 0, 60}, {0, 0, 61}}, {{0, 0, -9}}}, 0);
    play.game.RunFor(0.5);
    play.TapPursuer(0);
    play.game.RunFor(2.0);
    EXPECT_EQ(play.TimeScale(), 1.0f);
    EXPECT_FALSE(play.Hud("TutoEscape")->ActiveSelf());
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoEscape), 1) << "the overlay never came";
  }
  {
    EscapePlay play;
    play.Play({{{0, 0, 0}, {0, 0, 60}, {0, 0, 61}}, {{0, 0, -9}}}, 3);
    play.game.RunFor(2.0);
    EXPECT_EQ(play.TimeScale(), 1.0f);
    EXPECT_FALSE(play.Hud("TutoEscape")->ActiveSelf());
  }
}

// Caught while the tutorial has the game slowed: the game runs at full speed from the catch on, through
// the fail screen and in the next scene (the time scale is global and survives loads).
TEST(EscapeGameTest, AMissionLostWhileSlowedLeavesTheGameAtFullSpeed) {
  EscapePlay play;
  play.Play({{{0, 0, 0}, {0, 0, 60}, {0, 0, 61}}, {{0, 0, -2}}}, 0);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.TimeScale() < 1.0f; }, 1.2));
  ASSERT_TRUE(play.game.RunUntil([&] { return !play.Escape().isStart; }, 10.0)) << "caught while slowed";
  EXPECT_EQ(play.TimeScale(), 1.0f);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().fail; }, 5.0));
  EXPECT_EQ(play.TimeScale(), 1.0f);
  ASSERT_EQ(play.game.LoadInline(SceneOf({})), "");
  play.game.RunFrames(2);
  EXPECT_EQ(play.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace sg
