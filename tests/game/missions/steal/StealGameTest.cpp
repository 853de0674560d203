// The steal mission played through a held finger on a small fixture: a straight path of three waypoints
// past the food, with the mission's own HUD and cage prefabs, and lookouts whose view volumes are plain
// boxes. Who wins when, what a view does to a walking or a standing seagull, the loop of the path, the
// preview and the tutorial, and the food's alternatives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/steal/MoveOnPathScript.h"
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

// Passed to the script as its speed in units per second; the expected times and distances below
// are worked out from it.
constexpr float kSpeed = 3.0f;
const Vec2 kScreenMiddle{540, 960};

json Waypoints(const std::vector<Vec3>& points) {
  json children = json::array();
  for (size_t i = 0; i < points.size(); ++i) children.push_back(Obj("WP" + std::to_string(i), points[i]));
  return Obj("Path", Vec3(0.0f), {Comp("WaypointPath"), Comp("LineRenderer")}, children);
}

json Food(Vec3 at, int children) {
  json kids = json::array();
  for (int i = 0; i < children; ++i) {
    json kid = Obj("Food" + std::to_string(i));
    if (i == 2 || i > 3) kid = Hidden(kid);
    kids.push_back(kid);
  }
  return Obj("FoodToCatch", at,
             {Comp("BoxCollider", {{"isTrigger", true}, {"center", {0, 0.2, 0}}, {"size", {0.8, 0.4, 0.8}}})}, kids);
}

// A person group: its view volume a box trigger of `size` at `offset` from the group, as a grandchild.
json Lookout(const std::string& name, Vec3 at, Vec3 offset, Vec3 size) {
  json volume =
      Obj("RedView", offset, {Comp("BoxCollider", {{"isTrigger", true}, {"size", {size.x, size.y, size.z}}})});
  volume["tag"] = "RedView";
  json model = Obj("Model", Vec3(0.0f), {Comp("AnimationController", {{"parameters", {{"Throw", "trigger"}}}})});
  return Obj(name, at, {Comp("PeopleScript")}, {Obj("View", Vec3(0.0f), json::array(), {volume}), model, Obj("Spot")});
}

// By default the food lies between the second and third waypoints, so a walk passes z = 6 before
// it reaches z = 8, and with no lookouts nothing can catch the seagull on the way.
struct Course {
  std::vector<Vec3> path{{0, 0, 0}, {0, 0, 6}, {0, 0, 12}};
  Vec3 food{0, 0, 8};
  int foodChildren = 6;
  json lookouts = json::array();
};

json Variant(const Course& c) {
  return Hidden(Obj("Variant0", Vec3(0.0f), json::array(),
                    {Waypoints(c.path),
                     Food(c.food, c.foodChildren),
                     Obj("StealPlayerPos"),
                     Obj("Pos", c.food),
                     Obj("Lookouts", Vec3(0.0f), json::array(), c.lookouts),
                     {{"prefab", "Cage"}, {"components", {Comp("CageScript")}}}}));
}

class StealPlay {
 public:
  // The seed decides which food alternative is drawn, so a run can be repeated exactly.
  explicit StealPlay(uint64_t seed = 1) : game(seed) {}

  // A returning player on day 3, tutorial at `stage`; "FailRetry" as given. Pressed start.
  void Play(const Course& course, int stage = 2, int failRetry = 0) {
    ReturningPlayer(game, 3, save_keys::kTutoSteal, stage);
    game.save.SetInt(save_keys::kFailRetry, failRetry);
    CameraMission steal{"StealGame", nullptr, "StealHud", {Variant(course), Hidden(Obj("NeverDrawn"))}};
    steal.seagullComponents = {Comp("MoveOnPathScript",
                                    {{"Flash", Ref("Canvas/StealHud/Flash")},
                                     {"StealGame", Ref("Games/StealGame")},
                                     {"Cage", Ref("Games/StealGame/Variant0/Cage")},
                                     {"speed", kSpeed},
                                     {"speedAnim", 1.5},
                                     {"Tuto", {Ref("Canvas/StealHud/TutoSteal")}},
                                     {"Restart", Ref("Canvas/StealHud/Restart")}},
                                    false)};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(steal)), "");
    LaunchMission(game);
  }
  // Runs the preview out: the seagull may move.
  void Sneak() {
    ASSERT_TRUE(game.RunUntil([&] { return Steal().isStart; }, 4.1));
  }

  MoveOnPathScript& Steal() { return *Seagull().GetComponent<MoveOnPathScript>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  Vec3 At() { return Seagull().transform.Position(); }
  float Forward() { return Seagull().GetComponent<AnimationController>()->GetFloat("Forward"); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("StealHud/" + path); }
  // What the camera follows while the seagull sneaks: its place, facing the food.
  SceneObject* View() { return Seagull().FindChild("StealView"); }
  SceneObject* InVariant(const std::string& path) {
    return game.Find("Games")->FindByPath("StealGame/Variant0/" + path);
  }

  TestGame game;
};

TEST(StealGameTest, AHeldFingerWalksThePathToTheFoodAndTheWinComesAtOnce) {
  StealPlay play;
  play.Play({});
  play.Sneak();
  EXPECT_TRUE(VecNear(play.At(), {0, 0, 0}, 0.05f)) << "on the first waypoint";
  const double from = play.game.engine.time.time;
  play.game.PointerDown(kScreenMiddle);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 5.0));
  // The food's trigger (0.4 deep) meets the seagull's box (0.26 deep) 0.66 before the food's middle.
  EXPECT_NEAR(play.game.engine.time.time - from, (8.0 - 0.66) / kSpeed, 0.1);
  EXPECT_TRUE(play.Controller().win);
  EXPECT_TRUE(play.InVariant("FoodToCatch/Food2")->ActiveSelf()) << "the win shows on the food";
  EXPECT_TRUE(play.Seagull().GetComponent<AnimationController>()->GetBool("IsEating"));
  EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoSteal), 2);
  const Vec3 end = play.At();
  play.game.RunFor(1.0);
  EXPECT_TRUE(VecNear(play.At(), end, 0.01f)) << "the held finger moves nothing after the win";
}

TEST(StealGameTest, TheSeagullMovesOnlyWhileTheFingerIsHeld) {
  StealPlay play;
  play.Play({});
  // This press falls wholly inside the 4 s preview and is lifted before it ends, so Sneak starts
  // with no finger down.
  play.game.PointerDown(kScreenMiddle);
  play.game.RunFor(2.0);
  EXPECT_TRUE(VecNear(play.At(), {0, 0, 0}, 0.05f)) << "held during the preview";
  play.game.PointerUp();
  play.Sneak();
  play.game.RunFor(1.0);
  EXPECT_TRUE(VecNear(play.At(), {0, 0, 0}, 0.05f));
  EXPECT_EQ(play.Forward(), 0.0f);
  play.game.PointerDown(kScreenMiddle);
  play.game.RunFor(0.5);
  // Half a second at speed 3 is 1.5 units; the tolerance of 0.15 allows for 0.05 s of walking,
  // three frames at 60 a second.
  EXPECT_NEAR(play.At().z, 0.5 * kSpeed, 0.15);
  EXPECT_EQ(play.Forward(), 1.5f);
  play.game.PointerUp();
  const Vec3 stop = play.At();
  play.game.RunFor(1.0);
  EXPECT_TRUE(VecNear(play.At(), stop, 0.01f));
  EXPECT_EQ(play.Forward(), 0.0f);
}

// Caught walking into a view: the catch stops everything at once, the loss is reported 2.8 s later, once
// the cage has been thrown from the person onto the seagull.
TEST(StealGameTest, WalkingIntoAViewIsCaughtAndLostAfterTheCageHasFallen) {
  StealPlay play;
  Course course;
  // The view spans z = 3 to 5, ahead of the food, so the seagull's box touches it when its middle
  // is near z = 2.74, after about 0.9 s.
  course.lookouts = {Lookout("Lookout", {0, 0, 4}, Vec3(0.0f), {3, 1, 2})};
  play.Play(course);
  play.Sneak();
  PeopleScript& person = *play.game.Find("Lookout")->GetComponent<PeopleScript>();
  play.game.PointerDown(kScreenMiddle);
  // The script clears isStart on a catch, which makes this the moment the later delays are
  // measured from.
  ASSERT_TRUE(play.game.RunUntil([&] { return !play.Steal().isStart; }, 3.0));
  const double caught = play.game.engine.time.time;
  EXPECT_LT(play.At().z, 3.0f);
  EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
  EXPECT_TRUE(person.isCatch) << "its look-around ends";
  const Vec3 stop = play.At();
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Seagull().FindChild("Cage(Clone)") != nullptr; }, 1.0));
  EXPECT_NEAR(play.game.engine.time.time - caught, 0.8, 0.05) << "thrown after the flash and the throw";
  SceneObject* cage = play.Seagull().FindChild("Cage(Clone)");
  EXPECT_EQ(SmoothFollow::MainRig(play.game.engine)->Target.Get(), cage);
  // About 2 s remain here, as 0.8 of the 2.8 s went by before the cage appeared.
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 2.5));
  EXPECT_NEAR(play.game.engine.time.time - caught, MoveOnPathScript::kCatchToFail, 0.05);
  EXPECT_FALSE(play.Controller().win);
  EXPECT_TRUE(cage->Child(2)->ActiveSelf()) << "the cage shows the loss";
  EXPECT_TRUE(VecNear(play.At(), stop, 0.01f)) << "the held finger moves nothing once caught";
  EXPECT_LT(cage->Child(0)->transform.Position().y, play.At().y + 0.5f) << "the bars dropped round the seagull";
}

// A view that sweeps over a seagull standing still catches it too.
TEST(StealGameTest, AViewSweepingOverAStandingSeagullCatchesIt) {
  StealPlay play;
  Course course;
  // The view covers x = 3.5 to 4.5 while the path runs along x = 0, so the walk itself cannot
  // touch it.
  course.lookouts = {Lookout("Lookout", {4, 0, 3}, Vec3(0.0f), {1, 1, 1})};
  play.Play(course);
  play.Sneak();
  play.game.PointerDown(kScreenMiddle);
  play.game.RunFor(1.0);
  play.game.PointerUp();
  play.game.RunFor(0.5);
  ASSERT_TRUE(play.Steal().isStart) << "out of view";
  // The whole group is moved rather than turned, which centres its view on the seagull while the
  // seagull stays still.
  play.game.Find("Lookout")->transform.SetPosition(play.At());  // its view turns onto the seagull
  play.game.RunFrames(2);
  EXPECT_FALSE(play.Steal().isStart);
  EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
  EXPECT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_FALSE(play.Controller().win);
}

TEST(StealGameTest, ThePathLoopsFromItsLastWaypointToTheFirst) {
  StealPlay play;
  Course course;
  course.path = {{0, 0, 0}, {4, 0, 0}, {2, 0, 4}};
  course.food = {30, 0, 30};
  play.Play(course);
  play.Sneak();
  play.game.PointerDown(kScreenMiddle);
  std::vector<int> order;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    play.game.RunFrames(1);
    if (order.empty() || order.back() != play.Steal().CurrentWayPointID)
      order.push_back(play.Steal().CurrentWayPointID);
  }
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_FALSE(play.Controller().gameFinish);
}

// A first play previews the food for 4 s and then shows the tutorial for 2 s; a retry after a failure
// starts at once, behind the seagull, without either.
TEST(StealGameTest, ARetryAfterAFailureSkipsThePreviewAndTheTutorial) {
  for (const int failRetry : {0, 1}) {
    SCOPED_TRACE("FailRetry " + std::to_string(failRetry));
    StealPlay play;
    play.Play({}, 0, failRetry);
    SmoothFollow& rig = *SmoothFollow::MainRig(play.game.engine);
    play.game.RunFrames(2);
    EXPECT_EQ(play.Steal().isStart, failRetry == 1);
    EXPECT_EQ(rig.Target.Get(), failRetry == 1 ? play.View() : play.InVariant("Pos"));
    play.game.RunFor(4.0);
    EXPECT_TRUE(play.Steal().isStart);
    EXPECT_EQ(rig.Target.Get(), play.View());
    EXPECT_TRUE(VecNear(rig.defaultDistance, {0.0f, 5.0f, -8.0f}, 1e-4f));
    bool shown = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      play.game.RunFrames(1);
      shown = shown || play.Hud("TutoSteal")->ActiveSelf();
    }
    EXPECT_EQ(shown, failRetry == 0);
    EXPECT_FALSE(play.Hud("TutoSteal")->ActiveSelf());
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoSteal), failRetry == 1 ? 2 : 1)
        << "only a win stores a shown tutorial done";
  }
}

TEST(StealGameTest, TheFoodShowsOneOfItsAlternatives) {
  for (const int children : {6, 8}) {
    std::set<int> shown;
    // One game is staged per seed, and twelve seeds have to bring up every expected alternative,
    // as the sets are compared for equality.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      StealPlay play(seed);
      Course course;
      course.foodChildren = children;
      play.Play(course);
      play.game.RunFrames(1);
      int count = 0;
      // Counting starts at 3 because Food2 belongs to the win. Food3 starts visible, so a count of
      // one with another child drawn also proves that Food3 was switched off.
      for (int i = 3; i < children; ++i)
        if (play.InVariant("FoodToCatch/Food" + std::to_string(i))->ActiveSelf()) shown.insert(i), ++count;
      EXPECT_EQ(count, 1) << children << " children, seed " << seed;
    }
    // The last two children are not drawn: of 6 only Food3 can appear, of 8 Food3 to Food5.
    const std::set<int> expected = children == 6 ? std::set<int>{3} : std::set<int>{3, 4, 5};
    EXPECT_EQ(shown, expected);
  }
}

// A player who never holds is seen by nobody: RESTART shows for the whole sneak and starts the mission
// again as a retry (no preview); it goes with the end of the sneak.
TEST(StealGameTest, RestartShowsWhileTheSneakIsOnAndStartsAgain) {
  {
    StealPlay play;
    play.Play({});
    EXPECT_FALSE(play.Hud("Restart")->ActiveSelf()) << "not over the preview";
    play.Sneak();
    play.game.RunFor(3.0);
    ASSERT_TRUE(play.Hud("Restart")->ActiveSelf());
    play.game.TapUi(*play.Hud("Restart"));
    EXPECT_EQ(play.game.save.GetInt(save_keys::kFailRetry), 1);
    EXPECT_EQ(play.game.save.GetInt(save_keys::kRetry), 1);
  }
  {
    StealPlay play;
    play.Play({});
    play.Sneak();
    play.game.PointerDown(kScreenMiddle);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 5.0));
    EXPECT_TRUE(play.Controller().win);
    EXPECT_FALSE(play.Hud("Restart")->ActiveSelf()) << "not over the win";
  }
}

}  // namespace
}  // namespace sg
