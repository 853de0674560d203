// The move-objects mission played through drags of the finger on a small fixture with the mission's own
// prefabs (MoveObjectsHud, MoveObjectsWorld as two variants and the spare): the seagull's walk along the
// path (reach distance, the loop), its stop in front of an obstacle and its walk on once the obstacle is
// dragged away, the obstacle's slide on one axis at its height within its range, the stop against another
// collider, the win at the food, and the tutorial's hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/move_objects/MoveObjectsGame.h"
#include "game/missions/move_objects/ObjectMover.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Obj;
using fixture::Ref;

json MoveObjectsComponent() {
  const std::string hud = "Canvas/MoveObjectsHud/";
  return Comp("MoveObjectsGame",
              {{"StealGame", Ref("Games/MoveObjectsGame")},
               {"speed", 0.8f},
               {"speedAnim", 1.0f},
               {"Tuto", {Ref(hud + "TutoMoveObjects")}},
               {"Restart", Ref(hud + "Restart")}},
              false);
}

json Variant(const std::string& name, json overrides = json::object()) {
  return {{"prefab", "MoveObjectsWorld"},
          {"name", name},
          {"active", false},
          {"position", {0, 0, 0}},
          {"overrides", overrides}};
}

// The second variant of the beach: the path turns right, the barrel slides along z.
json TurningVariant() {
  return Variant("Variant1", {{"Path/W0", {{"position", {-1, 0, -1.6}}}},
                              {"Path/W1", {{"position", {-1, 0, 0.9}}}},
                              {"Path/W2", {{"position", {1.1, 0, 1.3}}}},
                              {"Path/W3", {{"position", {1.1, 0, 4.4}}}},
                              {"MoveObjectsPlayerPos", {{"position", {-1, 0, -1.6}}}},
                              {"Slot1", {{"position", {-1, 0, -0.3}}}},
                              {"Slot2", {{"position", {0.1, 0, 1.15}}}},
                              {"Slot2/Barrel", {{"fields", {{"ObjectMover", {{"hor", false}}}}}}},
                              {"FoodToCatch", {{"position", {1.1, 0, 3.0}}}}});
}

class WalkPlay {
 public:
  // A returning player on day 15 with the tutorial at `stage` (-1: a new player), on variant `kind`.
  void Play(int stage = 3, int kind = 0, json extra = json::array(), json variant0 = Variant("Variant0"),
            Vec2 screen = {1080.0f, 1920.0f}) {
    if (stage >= 0) ReturningPlayer(game, 15, save_keys::kTutoMoveObjects, stage);
    game.save.SetInt(save_keys::VariantCounter(0, "MoveObjectsGame"), kind);
    game.engine.screenSize = screen;
    CameraMission walk{
        "MoveObjectsGame", nullptr, "MoveObjectsHud", {variant0, TurningVariant(), Variant("Spare")}, extra};
    walk.seagullComponents = {MoveObjectsComponent()};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(walk)), "");
    LaunchMission(game);
  }

  MoveObjectsGame& Mission() { return *game.Find("SeagullModel")->GetComponent<MoveObjectsGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* World(const std::string& path, int kind = 0) {
    return game.Find("Games")->FindByPath("MoveObjectsGame/Variant" + std::to_string(kind) + "/" + path);
  }
  Vec3 Seagull() { return game.Find("SeagullModel")->transform.Position(); }
  float Forward() { return game.Find("SeagullModel")->GetComponent<AnimationController>()->GetFloat("Forward"); }
  Vec2 Screen(Vec3 world) {
    const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // Presses the obstacle where the screen shows it and moves the finger by `move` pixels over `frames`.
  void DragBy(SceneObject& obstacle, Vec2 move, int frames = 20, bool release = true) {
    const Vec2 from = Screen(obstacle.transform.Position());
    game.PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
      game.input.PointerMove(from + move * (static_cast<float>(i) / static_cast<float>(frames)));
      game.RunFrames(1);
    }
    if (release) game.PointerUp();
  }

  TestGame game;
};

TEST(MoveObjectsGameTest, TheSeagullWaitsAtAnObstacleWalksOnOnceItIsDraggedAwayAndWinsAtTheFood) {
  WalkPlay play;
  play.Play();
  SceneObject* crate = play.World("Slot1/Crate");
  EXPECT_EQ(play.Seagull(), play.World("Path/W0")->transform.Position()) << "staged on the first waypoint";
  EXPECT_TRUE(play.game.Find("Canvas")->FindByPath("MoveObjectsHud/Restart")->ActiveSelf());
  play.game.RunFor(4.0);
  EXPECT_FALSE(play.Mission().canMove) << "blocked by the crate";
  const Vec3 waiting = play.Seagull();
  EXPECT_LT(waiting.z, crate->transform.Position().z);
  play.game.RunFor(1.0);
  EXPECT_EQ(play.Seagull(), waiting);
  EXPECT_EQ(play.Forward(), 0.0f);

  play.DragBy(*crate, {-400.0f, 0.0f});
  EXPECT_LT(crate->transform.Position().x, -0.7f);
  play.game.RunFrames(3);
  EXPECT_TRUE(play.Mission().canMove) << "out of the way";
  play.game.RunFor(0.5);
  EXPECT_GT(play.Seagull().z, waiting.z + 0.2f);
  EXPECT_GT(play.Forward(), 0.0f);

  SceneObject* barrel = play.World("Slot2/Barrel");
  play.DragBy(*barrel, {400.0f, 0.0f});
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 8.0));
  EXPECT_TRUE(play.Controller().win);
  EXPECT_TRUE(play.World("FoodToCatch")->Child(2)->ActiveSelf());
  EXPECT_FALSE(play.game.Find("Canvas")->FindByPath("MoveObjectsHud/Restart")->ActiveSelf());
  EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoMoveObjects), 3);
  const Vec3 end = play.Seagull();
  play.game.RunFor(1.0);
  EXPECT_EQ(play.Seagull(), end) << "the walk is over";
}

// Each obstacle slides on its own axis only, at its height, within 1.5 m of its slot, whatever the screen.
TEST(MoveObjectsGameTest, AnObstacleSlidesOnlyAlongItsAxisAtItsHeightWithinItsRange) {
  struct Case {
    int kind;
    const char* obstacle;
    bool hor;
    Vec2 screen;
  };
  for (const Case c : {Case{0, "Slot1/Crate", true, {1080, 1920}}, Case{1, "Slot2/Barrel", false, {1080, 1920}},
                       Case{0, "Slot2/Barrel", true, {1920, 1080}}, Case{1, "Slot1/Crate", true, {540, 960}}}) {
    SCOPED_TRACE(std::string(c.obstacle) + " of variant " + std::to_string(c.kind) + " on " +
                 std::to_string(c.screen.x));
    WalkPlay play;
    play.Play(3, c.kind, json::array(), Variant("Variant0"), c.screen);
    SceneObject* obstacle = play.World(c.obstacle, c.kind);
    const ObjectMover& mover = *obstacle->GetComponent<ObjectMover>();
    const Vec3 start = obstacle->transform.Position();
    const Vec3 slot = obstacle->Parent()->transform.Position();
    // A short diagonal move: the obstacle stays under the finger along its axis.
    play.DragBy(*obstacle, c.screen * 0.04f, 10, false);
    const Vec3 moved = obstacle->transform.Position();
    const Vec2 finger = play.game.input.PointerPosition();
    const Vec2 shown = play.Screen(moved);
    const Vec3 off = moved - start;
    EXPECT_NEAR(c.hor ? off.z : off.x, 0.0f, 1e-5f) << "off its axis";
    EXPECT_GT(std::abs(c.hor ? off.x : off.z), 0.05f) << "it follows";
    EXPECT_NEAR(moved.y, mover.hight, 1e-5f);
    if (c.hor) EXPECT_NEAR(shown.x, finger.x, 0.02f * c.screen.x) << "under the finger";
    // A long move: it stops at the end of its range.
    play.game.input.PointerMove(finger + c.screen * 0.4f);
    play.game.RunFrames(2);
    const float along = c.hor ? obstacle->transform.Position().x - slot.x : obstacle->transform.Position().z - slot.z;
    EXPECT_LE(std::abs(along), ObjectMover::kRange + 1e-4f);
    EXPECT_NEAR(obstacle->transform.Position().y, mover.hight, 1e-5f);
    // Off the screen: let go, and the next moves leave it where it is.
    const Vec3 left = obstacle->transform.Position();
    play.game.input.PointerMove({-10.0f, finger.y});
    play.game.RunFrames(1);
    EXPECT_FALSE(mover.Held());
    play.game.input.PointerMove(finger);
    play.game.RunFrames(2);
    EXPECT_EQ(obstacle->transform.Position(), left);
    play.game.PointerUp();
  }
}

TEST(MoveObjectsGameTest, AnObstacleDraggedIntoAnotherColliderStopsThereAndCanGoBack) {
  WalkPlay play;
  // A post just right of the crate's slot, on its slide.
  json post = Obj("Post", {0.9f, 0.3f, -0.2f}, {Comp("BoxCollider", {{"size", {0.2, 0.6, 0.6}}})});
  play.Play(3, 0, {post});
  SceneObject* crate = play.World("Slot1/Crate");
  const ObjectMover& mover = *crate->GetComponent<ObjectMover>();
  play.DragBy(*crate, {500.0f, 0.0f}, 40, false);
  const float stopped = crate->transform.Position().x;
  EXPECT_LT(stopped, 0.9f - 0.1f) << "not through the post";
  EXPECT_GT(stopped, 0.3f) << "up to the post";
  EXPECT_FLOAT_EQ(mover.Max(), stopped) << "the range ends where the contact began";
  const Vec2 finger = play.game.input.PointerPosition();
  for (int i = 1; i <= 40; ++i) {
    play.game.input.PointerMove(finger - Vec2(25.0f * static_cast<float>(i), 0.0f));
    play.game.RunFrames(1);
  }
  EXPECT_LT(crate->transform.Position().x, -1.0f) << "back the other way";
  EXPECT_FLOAT_EQ(mover.Max(), crate->Parent()->transform.Position().x + ObjectMover::kRange) << "the contact ended";
  play.game.PointerUp();
}

// With the obstacles and the food out of the way, the seagull walks the path round and round.
TEST(MoveObjectsGameTest, AWaypointCountsFromTheReachDistanceAndThePathLoops) {
  WalkPlay play;
  play.Play(3, 0, json::array(),
            Variant("Variant0", {{"Slot1", {{"position", {3, 0, -0.2}}}},
                                 {"Slot2", {{"position", {-3, 0, 1.7}}}},
                                 {"FoodToCatch", {{"position", {5, 0, 5}}}}}));
  MoveObjectsGame& mission = play.Mission();
  std::vector<int> visited{mission.CurrentWayPointID};
  for (int frame = 0; frame < 60 * 25; ++frame) {
    const int before = mission.CurrentWayPointID;
    const Vec3 heading = play.World("Path/W" + std::to_string(before))->transform.Position();
    const float distance = glm::distance(play.Seagull(), heading);
    play.game.RunFrames(1);
    if (mission.CurrentWayPointID == before) continue;
    EXPECT_LE(distance, mission.reachDistance + 1e-4f) << "waypoint " << before;
    EXPECT_GT(distance, mission.reachDistance - 0.8f / 60.0f - 1e-3f) << "taken as soon as it is in reach";
    visited.push_back(mission.CurrentWayPointID);
  }
  ASSERT_GE(visited.size(), 6u);
  // Staged on the first waypoint, it heads for the second from its first step.
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
  EXPECT_FALSE(play.Controller().gameFinish) << "no way to lose either";
}

TEST(MoveObjectsGameTest, TheHandShowsFromHalfASecondToTwoSecondsOnAFirstPlayOnly) {
  for (const int stage : {-1, 3}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    WalkPlay play;
    play.Play(stage);
    SceneObject* hand = play.game.Find("Canvas")->FindByPath("MoveObjectsHud/TutoMoveObjects");
    play.game.RunFor(0.4);
    EXPECT_FALSE(hand->ActiveSelf());
    play.game.RunFor(0.2);
    EXPECT_EQ(hand->ActiveSelf(), stage < 0);
    play.game.RunFor(1.5);
    EXPECT_FALSE(hand->ActiveSelf());
  }
}

// The turning layout of every town, as built: a barrel pushed along its rail until it shows well clear of
// the drawn line (where a person stops pushing) must let the seagull by. The walk once cut the corner by the
// reach distance, a metre inside the drawn turn, and stood for good against a barrel lying off the line.
TEST(MoveObjectsGameTest, InEveryTownTheSeagullWalksTheDrawnTurnPastABarrelPushedOffIt) {
  const char* towns[] = {"Game", "Egypt", "NightGame"};
  for (int town = 0; town < 3; ++town) {
    SCOPED_TRACE(towns[town]);
    TestGame game;
    ReturningPlayer(game, 15, save_keys::kTutoMoveObjects, 3);
    game.save.SetInt(save_keys::kSceneSelect, town);
    game.save.SetInt(save_keys::VariantCounter(town, "MoveObjectsGame"), 1);
    game.engine.screenSize = {1080.0f, 1920.0f};
    ASSERT_EQ(game.LoadScene(towns[town]), "");
    LaunchMission(game);
    SceneObject* variant = game.Find("Games")->FindByPath("MoveObjectsGame/Variant1");
    ASSERT_NE(variant, nullptr);
    const GameController& controller = *GameController::Of(game.engine);
    auto drag = [&](SceneObject& obstacle, Vec3 by) {
      const Camera& camera = *Camera::Main(game.engine);
      const Vec3 at = obstacle.transform.Position();
      const Vec3 a = camera.WorldToScreenPoint(at), b = camera.WorldToScreenPoint(at + by);
      const Vec2 from{a.x, a.y}, move = Vec2(b.x, b.y) - from;
      game.PointerDown(from);
      for (int i = 1; i <= 20; ++i) {
        game.input.PointerMove(from + move * (static_cast<float>(i) / 20.0f));
        game.RunFrames(1);
      }
      game.PointerUp();
    };
    game.RunFor(3.0);
    drag(*variant->FindByPath("Slot1/Crate"), {-1.2f, 0.0f, 0.0f});
    game.RunFor(4.0);
    SceneObject* barrel = variant->FindByPath("Slot2/Barrel");
    const Vec3 home = barrel->transform.Position();
    // In strokes, as a finger does: the drag works in the camera's plane, so the ground moves less.
    for (int stroke = 0; stroke < 8 && barrel->transform.Position().z < home.z + 0.85f; ++stroke)
      drag(*barrel, {0.0f, 0.0f, 0.2f});
    EXPECT_NEAR(barrel->transform.Position().z, home.z + 0.9f, 0.1f);
    EXPECT_TRUE(game.RunUntil([&] { return controller.gameFinish; }, 10.0)) << "the seagull stands by the barrel";
    EXPECT_TRUE(controller.win);
  }
}

}  // namespace
}  // namespace sg
