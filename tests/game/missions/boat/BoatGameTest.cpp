// The boat mission played with a finger slid on the screen (the mouse's button works the same), on a
// small fixture with the mission's HUD prefab: the seagull's boat heads along z toward a line of target
// boats, each with a crew of one. What the rams count and when the last one wins, what a bomb does, how
// the slide steers (not from a press made before the start, and not lost in a frame without a physics
// step), and the staging's arrows and guide line. The boat lies moored until the first press after the
// start; a pointer turns toward the nearest boat left; sailing out of the play area loses; RESTART shows
// while the boat runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/boat/BoatGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

const std::string kWorld = "Games/BoatGame/Variant0/";

json BoatComponent() {
  const std::string hud = "Canvas/BoatHud/";
  return Comp("BoatGame",
              {{"speedForward", 0.1},
               {"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"RingCount", Ref(hud + "RingCount")},
               {"Flash", Ref(hud + "Flash")},
               {"Restart", Ref(hud + "Restart")},
               {"Arrow", Ref(kWorld + "Arrow")},
               {"PA", Ref(kWorld + "Burst")},
               {"BombPA", Ref(kWorld + "Burst")},
               {"Tuto", {Ref(hud + "TutoBoat")}},
               {"Line", {{"color", "#ffffff"}}}},
              false);
}

// A target boat `z` ahead: a trigger box on a frozen body, its crew group (tagged "People") of one model
// with a body, between the two children a group never shows.
json Target(const std::string& name, float z, float x = 0.0f) {
  json model = Obj("Sailor", {0, 0.3f, 0}, {Comp("RigidBody", {{"mass", 4}})});
  json crew = Obj("Crew", {0, 0, 0}, {Comp("PeopleScript")}, {Obj("Seat"), model, Obj("Oars")});
  crew["tag"] = "People";
  json boat = Obj(name, {x, 0.2f, z},
                  {Comp("RigidBody", {{"mass", 6}, {"constraints", 126}}),
                   Comp("BoxCollider", {{"isTrigger", true}, {"size", {1.5, 1.2, 2.6}}})},
                  {crew});
  boat["tag"] = "Boats";
  return boat;
}

json Bomb(float z) {
  json bomb = Obj("Bomb", {0, 0.3f, z}, {Comp("SphereCollider", {{"isTrigger", true}, {"radius", 0.6}})});
  bomb["tag"] = "Bomb";
  return bomb;
}

json World(json extra) {
  json boat = Obj("Boat", {0, 0.3f, 0}, {Comp("RigidBody", {{"mass", 10}, {"constraints", 126}})},
                  {Hidden(Obj("Wake")), Hidden(Obj("Victory")), Hidden(Obj("Pointer"))});
  json lane = Obj("BoatLane", {0, 0, 0}, json::array(), {boat, Obj("G1", {0, 0, 0}), Obj("G2", {0, 0, 20})});
  json children = {lane, Hidden(Obj("Arrow")), Hidden(Obj("Burst"))};
  for (const json& o : extra) children.push_back(o);
  return Obj("Variant0", {0, 0, 0}, json::array(), children);
}

class BoatPlay {
 public:
  // A returning player on day 10 with the tutorial at `stage` (-1: a new player), the world's `extra`.
  void Stage(json extra, int stage = 2) {
    if (stage >= 0) ReturningPlayer(game, 10, save_keys::kTutoBoat, stage);
    CameraMission boat{"BoatGame", nullptr, "BoatHud", {Hidden(World(std::move(extra)))}};
    boat.seagullComponents = {BoatComponent()};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(boat)), "");
    game.RunFrames(2);
  }
  void Play(json extra, int stage = 2) {
    Stage(std::move(extra), stage);
    game.TapUi("StartButton");
  }
  // Started, and cast off by a touch that slides nowhere.
  void Sail(json extra) {
    Play(std::move(extra));
    game.RunFrames(2);
    game.Tap({540, 1200});
  }
  SceneObject& Hud(const std::string& name) { return *game.Find("Canvas")->FindByPath("BoatHud/" + name); }
  SceneObject& Pointer() { return *BoatObject().FindChild("Pointer"); }
  BoatGame& Boat() { return *OnSeagull<BoatGame>(game.engine); }
  SceneObject& BoatObject() { return *game.Find("Boat"); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  std::string Counter() { return Boat().RingCount->Child(0)->GetComponent<Text>()->text; }
  float Heading() {
    const float y = BoatObject().transform.EulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  TestGame game;
};

TEST(BoatGameTest, EachRamCountsOnceAndTheLastWinsAtOnce) {
  BoatPlay play;
  play.Sail({Target("T0", 4), Target("T1", 8), Target("T2", 12)});
  EXPECT_EQ(play.Counter(), "0/3");
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Boat().Points() == 1; }, 3.0));
  EXPECT_EQ(play.Counter(), "1/3");
  EXPECT_FALSE(play.game.Find("T0")->GetComponent<Collider>()->Enabled()) << "a rammed boat's box goes off";
  const float sailorAt = play.game.Find("Sailor")->transform.Position().y;
  play.game.RunFor(0.3);
  EXPECT_EQ(play.Boat().Points(), 1) << "the seagull is still inside the rammed boat's box: no second count";
  EXPECT_GT(play.game.Find("T0")->transform.Position().y, 0.5f) << "a rammed boat is blown away";
  EXPECT_GT(play.game.Find("Sailor")->transform.Position().y, sailorAt + 0.2f) << "and its crew too";
  EXPECT_EQ(PraiseCount(play.game), 1);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Boat().Points() == 3; }, 3.0));
  EXPECT_TRUE(play.Controller().gameFinish) << "the last ram wins in its own step";
  EXPECT_TRUE(play.Controller().win);
  EXPECT_EQ(play.Counter(), "3/3");
  EXPECT_FALSE(play.Boat().RingCount->ActiveSelf());
  EXPECT_TRUE(play.BoatObject().Child(1)->ActiveSelf()) << "the boat's second child shows on the win";
  const Vec3 at = play.BoatObject().transform.Position();
  play.game.RunFor(0.5);
  EXPECT_EQ(play.BoatObject().transform.Position(), at) << "after the win the boat stops";
  EXPECT_FALSE(play.Pointer().ActiveSelf()) << "nothing left to point at";
  EXPECT_FALSE(play.Hud("Restart").ActiveSelf());
  EXPECT_FALSE(play.Hud("Joystick").ActiveSelf()) << "no stick over the win screen";
}

TEST(BoatGameTest, ABombBlowsUpTheBoatAndIsTheLoss) {
  BoatPlay play;
  play.Sail({Bomb(4), Target("T0", 20)});
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_FALSE(play.Controller().win);
  play.game.RunFrames(1);
  EXPECT_EQ(play.game.Find("Bomb"), nullptr) << "the bomb goes";
  EXPECT_EQ(MainCameraObject(play.game.engine)->Parent(), nullptr) << "the camera stays behind";
  EXPECT_FALSE(play.game.Find("SeagullModel")->GetComponent<Collider>()->Enabled());
  EXPECT_TRUE(play.Boat().CanControl()) << "the wreck keeps its forward travel";
  const float z = play.BoatObject().transform.Position().z;
  play.game.RunFor(0.5);
  EXPECT_GT(play.BoatObject().transform.Position().z, z + 1.0f);
  EXPECT_FALSE(play.Hud("Restart").ActiveSelf());
  EXPECT_FALSE(play.Hud("Joystick").ActiveSelf()) << "no stick over the fail screen";
  play.game.RunFor(5.0);
  EXPECT_FALSE(play.Hud("Flash").ActiveSelf()) << "the wreck drifting off is not a second loss";
}

// The hint can be read: nothing moves until the finger goes down, and RESTART is there meanwhile.
TEST(BoatGameTest, TheBoatWaitsForTheFirstTouchWithThePointerAndRestartShown) {
  BoatPlay play;
  play.Play({Target("Near", 10, -6), Target("Far", 16, 8)});
  play.game.RunFor(3.0);
  EXPECT_EQ(play.BoatObject().transform.Position(), Vec3(0, 0.3f, 0)) << "moored until touched";
  EXPECT_TRUE(play.Hud("Restart").ActiveSelf());
  ASSERT_TRUE(play.Pointer().ActiveSelf());
  float yaw = play.Pointer().transform.EulerAngles().y;
  EXPECT_NEAR(yaw > 180.0f ? yaw - 360.0f : yaw, -30.96f, 0.5f) << "toward the nearer boat, to the left";
  play.game.Tap({540, 1200});
  play.game.RunFor(1.0);
  EXPECT_GT(play.BoatObject().transform.Position().z, 3.0f) << "a touch casts off";
  play.game.TapUi(play.Hud("Restart"));
  EXPECT_EQ(play.game.save.GetInt(save_keys::kRetry), 1) << "RESTART stages the mission again at once";
  EXPECT_EQ(play.game.save.GetInt(save_keys::kFailRetry), 1);
}

// The play area lies within leaveDistance (12) of the guide line, here from z 0 to z 20 on x 0.
TEST(BoatGameTest, SailingOutOfThePlayAreaLosesAndStopsTheBoat) {
  struct Case {
    const char* name;
    float slide;  // pixels slid right after the press
    bool (*out)(Vec3);
  };
  for (const Case& c : {Case{"straight past the lane's end", 0.0f, [](Vec3 p) { return p.z > 31.5f; }},
                        Case{"off to the right", 450.0f, [](Vec3 p) { return p.x > 11.5f && p.z < 20.0f; }},
                        Case{"back behind the start", 900.0f, [](Vec3 p) { return p.z < -11.5f; }}}) {
    BoatPlay play;
    play.Play({Target("T0", 60)});
    play.game.RunFrames(2);
    play.game.input.PointerPress({100, 1200});
    play.game.RunFrames(1);
    play.game.input.PointerMove({100 + c.slide, 1200});
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 20.0)) << c.name;
    const Vec3 at = play.BoatObject().transform.Position();
    EXPECT_TRUE(c.out(at)) << c.name << ": lost at " << at.x << ", " << at.z;
    EXPECT_FALSE(play.Controller().win) << c.name;
    EXPECT_TRUE(play.Hud("Flash").ActiveSelf()) << c.name;
    EXPECT_FALSE(play.Hud("Restart").ActiveSelf()) << c.name;
    EXPECT_FALSE(play.Hud("Joystick").ActiveSelf()) << c.name << ": no stick over the fail screen";
    play.game.RunFor(0.5);
    EXPECT_EQ(play.BoatObject().transform.Position(), at) << c.name << ": the boat stops";
    play.game.PointerUp();
  }
}

TEST(BoatGameTest, TheSlideSteersFromThePressAfterTheStart) {
  BoatPlay play;
  play.Stage({Target("T0", 40)});
  play.game.Drag({540, 1200}, {740, 1200}, 0.5);  // a slide while the mission is only staged
  play.game.RunFor(0.5);
  EXPECT_NEAR(play.Heading(), 0.0f, 0.01f) << "a press before the start steers nothing";
  play.game.TapUi("StartButton");
  play.game.input.PointerPress({540, 1200});
  play.game.RunFrames(1);
  play.game.input.PointerMove({640, 1200});
  play.game.RunFor(1.0);
  EXPECT_NEAR(play.Heading(), 20.0f, 0.5f) << "100 pixels to the right: 20 degrees";
  play.game.PointerUp();
  play.game.input.PointerPress({200, 1200});  // a new press far to the left, not slid
  play.game.RunFor(0.5);
  EXPECT_NEAR(play.Heading(), 20.0f, 0.5f) << "the released heading is the new base";
  play.game.PointerUp();

  // A press in a frame with no physics step still starts a slide.
  BoatPlay quick;
  quick.Play({Target("T0", 40)});
  quick.game.RunFrames(2);
  quick.game.input.PointerPress({540, 1200});
  quick.game.engine.RunFrame(0.0);
  quick.game.input.PointerMove({440, 1200});
  quick.game.RunFor(1.0);
  EXPECT_NEAR(quick.Heading(), -20.0f, 0.5f);
}

TEST(BoatGameTest, StagingSeatsTheSeagullMarksThePeopleAndDrawsTheGuideLine) {
  for (int stage : {-1, 2}) {
    BoatPlay play;
    play.Play({Target("T0", 30), Target("T1", 40)}, stage);
    SceneObject& seagull = *play.game.Find("SeagullModel");
    EXPECT_EQ(seagull.Parent(), &play.BoatObject());
    EXPECT_EQ(seagull.transform.localPosition, Vec3(0.0f));
    std::vector<SceneObject*> crews = play.game.engine.FindAllWithTag("People");
    ASSERT_EQ(crews.size(), 2u);
    for (SceneObject* crew : crews) {
      SceneObject* arrow = crew->FindChild("Arrow(Clone)");
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->transform.localPosition, Vec3(0.0f, 1.35f, 0.0f));
    }
    auto* line = play.game.Find("BoatLane")->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positions, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 20}}));
    EXPECT_EQ(play.Boat().Tuto[0]->ActiveSelf(), stage < 0) << "stage " << stage;
    play.game.RunFor(2.1);
    EXPECT_FALSE(play.Boat().Tuto[0]->ActiveSelf()) << "stage " << stage;
  }
}

}  // namespace
}  // namespace sg
