// The throw-poop mission played through input on a small square built from its world and HUD prefabs:
// what staging sets up, the aim by drag, which releases throw, the preview that follows the aim and bends
// at the obstacles as the throw does, the count of hits and the win, the tutorial, and the scene after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/animation/AnimationController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"
#include "game/people/PeopleScript.h"
#include "tests/game/missions/aim_launch/LaunchScene.h"
#include "tests/game/missions/aim_launch/LaunchTutorialTest.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace launch_test;
using namespace fixture;

constexpr const SaveKey& kTuto = save_keys::kTutoThrowPoop;

json Model(float height) {
  json model = Obj(
      "Model", Vec3(0.0f),
      {Comp("AnimationController",
            {{"parameters", {{"Idle", false}, {"Lose", false}}}, {"states", {{{"name", "Stand"}, {"length", 1}}}}})},
      {Obj("Head"),
       Obj("Body", {0, 0.9f, 0},
           {Comp("SkinnedMeshRenderer", {{"materials", {{{"color", "#3366cc"}}, {{"color", "#ffe0c0"}}}}})})});
  model["scale"] = {1.0f, height, 1.0f};
  return model;
}

// A target as the mission expects one: the prefab's trigger and PeopleScript, the animated model at child 0.
json Target(const std::string& name, Vec3 at, bool flat = false, float height = 1.0f) {
  json person = Placed("ThrowPoopTarget", name, at);
  person["children"] = {Model(height)};
  if (flat) person["overrides"] = {{"", {{"fields", {{"PeopleScript", {{"isFlat", true}}}}}}}};
  return person;
}

json Mission() {
  const std::string hud = "Canvas/ThrowPoopHud/";
  return Comp("ThrowPoopGame",
              {{"Tuto", {Ref(hud + "TutoAim")}},
               {"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"maxIterations", 90},
               {"UI", Ref(hud + "Panel")},
               {"Arrow", Ref("Missions/Variant0/ThrowPoopWorld/ArrowButtomRed")},
               {"PA", Ref("Missions/Variant0/ThrowPoopWorld/PoopHit")},
               {"Poopface", "poop_face"},
               {"Poopbody", "poop_body"}},
              false);
}

// The world, its launcher turned away in the scene; people far off the throws until a test moves them.
LaunchLayout Square(bool wall) {
  json world = Placed("ThrowPoopWorld", "ThrowPoopWorld", Vec3(0.0f));
  world["overrides"] = {{"PoopToThrow", {{"rotation", {0, 40, 10}}}}};
  json obstacles = Obj("Obstacles");
  if (wall)
    obstacles["children"].push_back(
        Obj("Wall", {0, 0, -9}, {Comp("BoxCollider", {{"center", {0, 4, 0}}, {"size", {8, 8, 0.4}}})}));
  json people =
      Obj("Crowd", Vec3(0.0f), json::array(),
          {Target("Tall", {-20, 0, 10}, false, 1.25f), Target("Short", {20, 0, 10}), Target("Flat", {0, 0, 30}, true)});
  return {.key = "ThrowPoopGame", .mission = Mission(), .hud = "ThrowPoopHud", .world = {world, obstacles, people}};
}

class ThrowPoopGameTest : public ::testing::Test {
 protected:
  void Load(int tutoStage = 2, bool wall = false) {
    ReturningPlayer(game, kTuto, tutoStage);
    ASSERT_EQ(game.LoadInline(LaunchScene(Square(wall))), "");
  }
  ThrowPoopGame& Mission() { return *GameController::Of(game.engine)->GetComponent<ThrowPoopGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  const Joystick& Stick() { return *Mission().variableJoystick; }
  SceneObject& Launcher() { return *game.Find("PoopToThrow"); }
  std::vector<SceneObject*> Shots() { return game.engine.FindAllWithTag("PoopProj"); }
  // Where the line comes down at a person's middle, and the person moved there.
  void PutOnTheLine(const std::string& name) {
    const std::optional<Vec3> down = autoplay::WhereItComesDown(Mission().lineRenderer->WorldPositions(), 0.95f);
    ASSERT_TRUE(down);
    game.Find(name)->transform.SetPosition({down->x, 0.0f, down->z});
  }
  std::string CounterText() {
    SceneObject* counter = game.Find("Canvas")->FindByPath("ThrowPoopHud/Panel/Counter/Text");
    return counter ? counter->GetComponent<Text>()->text : "";
  }
  SceneObject* Missed() { return game.Find("Canvas")->FindByPath("ThrowPoopHud/Panel/Missed"); }
  int Pulses(HapticPulse pulse) const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), pulse));
  }
  int WinEvents() const {
    int wins = 0;
    for (const AnalyticsRecorder::Event& e : game.analytics.events)
      wins += e.type == AnalyticsRecorder::Type::Progression && e.names == std::vector<std::string>{"Win"};
    return wins;
  }

  TestGame game;
};

TEST_F(ThrowPoopGameTest, StagingMakesThePreviewWorldPlacesTheCameraAndMarksWhoCounts) {
  Load();
  game.RunFrames(1);
  EXPECT_FALSE(game.engine.autoPhysics);
  ASSERT_TRUE(Mission().preview.predictionScene);
  EXPECT_EQ(Mission().preview.predictionScene->name, "PredictionThrowPoop");
  SceneObject* rig = game.Find("Main Camera Rig");
  EXPECT_TRUE(VecNear(rig->transform.Position(), game.Find("CamThrowPoopPos")->transform.Position(), 1e-4f))
      << "over the immediate start's (32, 15, -5.93)";
  EXPECT_NEAR(rig->transform.LocalEulerAngles().x, 19.0f, 1e-3f);
  EXPECT_EQ(game.Find("Main Camera")->GetComponent<Camera>()->fieldOfView, 85.0f);
  EXPECT_EQ(Mission().totalPeople, 2) << "the flat person is not counted";
  SceneObject* tall = game.Find("Tall")->FindChild("ArrowButtomRed(Clone)");
  SceneObject* shortOne = game.Find("Short")->FindChild("ArrowButtomRed(Clone)");
  ASSERT_TRUE(tall && shortOne);
  EXPECT_EQ(game.Find("Flat")->FindChild("ArrowButtomRed(Clone)"), nullptr);
  EXPECT_TRUE(VecNear(tall->transform.localPosition, {0, 2, 0}, 1e-5f));
  EXPECT_NEAR(tall->transform.localScale.y, 1.25f * 1.8f, 1e-5f) << "by the model's height";
  EXPECT_NEAR(shortOne->transform.localScale.y, 1.8f, 1e-5f);
  EXPECT_FALSE(Mission().isStart) << "no aim before the press of start";
  EXPECT_NEAR(Launcher().transform.EulerAngles().y, 40.0f, 1e-3f);
}

TEST_F(ThrowPoopGameTest, StartHoldsTheInitialAimAndShowsTheUnseenJoystickAndTheLine) {
  Load();
  Start(game);
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), {0, 90, 0}, 1e-3f)) << "whatever its angles in the scene";
  EXPECT_TRUE(autoplay::Shown(game.Find("Panel")));
  SceneObject* stick = &Stick().Object();
  EXPECT_TRUE(stick->ActiveSelf());
  EXPECT_EQ(stick->Child(0)->GetComponent<Image>()->color.a, 0.0f);
  EXPECT_EQ(stick->Child(0)->Child(0)->GetComponent<Image>()->color.a, 0.0f);
  const std::vector<Vec3> line = Mission().lineRenderer->WorldPositions();
  ASSERT_GT(line.size(), 10u);
  EXPECT_LT(line.size(), 90u) << "cut where it meets the ground, not run on under it";
  EXPECT_NEAR(line.back().y, 0.0f, 1e-3f) << "it ends where the poop lands";
  EXPECT_FALSE(autoplay::Shown(game.Find("TutoAim"))) << "a returning player's tutorial is done";
  EXPECT_TRUE(Shots().empty());
}

// A drag turns the launcher from its angles at the press: 30 degrees of yaw per unit of the horizontal
// axis, -45 about its z axis per unit of the vertical one (a finer aim than the other launchers'); the
// finger lifted keeps the aim, and the next drag starts from there.
TEST_F(ThrowPoopGameTest, ADragTurnsTheLauncherFromWhereTheLastOneLeftIt) {
  Load();
  Start(game);
  game.HoldJoystick(Stick(), {0.5f, 0.2f});
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), {0, 105, 351}, 1e-2f));
  game.PointerUp();
  game.RunFor(0.5);
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), {0, 105, 351}, 1e-2f)) << "kept between drags";
  game.HoldJoystick(Stick(), {-1.0f, 0.0f});
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), {0, 75, 351}, 1e-2f));
  game.PointerUp();
  EXPECT_TRUE(VecNear(Mission().lastDir, {0, 75, 351}, 1e-2f));
  for (int i = 0; i < 3; ++i) game.TiltJoystick(Stick(), {1.0f, 0.0f}, 0.1);
  EXPECT_NEAR(Launcher().transform.EulerAngles().y, 150.0f, 1e-2f)
      << "drags add up to 60 degrees off the start, no more";
}

// The press of start is released over the start button: that is the first release after the start, so
// it throws nothing and every release after it throws one poop.
TEST_F(ThrowPoopGameTest, EachReleaseAfterTheStartButtonsOwnThrowsOnePoop) {
  Load();
  Start(game);
  EXPECT_TRUE(Mission().firstTime);
  EXPECT_TRUE(Shots().empty());
  const int pulses = Pulses(HapticPulse::Medium);
  for (int i = 1; i <= 3; ++i) {
    game.TiltJoystick(Stick(), {0.3f * static_cast<float>(i - 2), 0.0f}, 0.2);
    game.RunFrames(1);
    EXPECT_EQ(Shots().size(), static_cast<size_t>(i));
  }
  EXPECT_EQ(Pulses(HapticPulse::Medium) - pulses, 3);
  SceneObject* shot = Shots().front();
  EXPECT_TRUE(shot->Child(0)->ActiveSelf()) << "the throw shows its first child";
  EXPECT_NEAR(shot->transform.localScale.x, 0.3f * 0.8f, 1e-5f);
  game.RunFor(3.5);
  EXPECT_TRUE(Shots().empty()) << "throws that miss are cleared away once down, none piles up";
}

// With no drag between the last preview and the throw, the poop flies along the line step for step,
// off the wall too: the preview world holds an invisible copy of it.
TEST_F(ThrowPoopGameTest, TheThrowFollowsThePreviewLineAndBendsAtTheWallAsItDoes) {
  Load(2, true);
  Start(game);
  game.RunFor(0.6);  // a preview from the aim as it now stands
  const std::vector<Vec3> line = Mission().lineRenderer->WorldPositions();
  TapStick(game, Stick());
  ASSERT_EQ(Shots().size(), 1u);
  const Handle<SceneObject> shot = Shots().front();
  const uint64_t launched = game.engine.time.physicsStepCount;
  float worst = 0.0f, bend = 0.0f;
  while (game.engine.time.physicsStepCount - launched < 60 && shot) {
    game.RunFrames(1);
    const uint64_t step = game.engine.time.physicsStepCount - launched;
    if (step == 0 || !shot) continue;
    worst = std::max(worst, glm::length(shot->transform.Position() - line[step - 1]));
    bend = std::max(bend, shot->GetComponent<RigidBody>()->Velocity().z < 0.0f ? 1.0f : 0.0f);
  }
  EXPECT_LT(worst, 2e-3f);
  EXPECT_EQ(bend, 1.0f) << "the poop came back off the wall";
  const Scene& preview = *Mission().preview.predictionScene;
  ASSERT_EQ(preview.RootCount(), 1) << "only the wall's copy outlives the frame";
  EXPECT_EQ(preview.Root(0)->name, "Wall(Clone)");
}

// The line follows the drag at once, not half a second later: a poop thrown the moment the finger lifts
// flies along the line as it was drawn then.
TEST_F(ThrowPoopGameTest, ThePreviewFollowsTheDragAtOnce) {
  Load();
  Start(game);
  const Vec3 before = Mission().lineRenderer->WorldPositions().back();
  game.HoldJoystick(Stick(), {0.6f, 0.2f});
  const std::vector<Vec3> drawn = Mission().lineRenderer->WorldPositions();
  EXPECT_GT(glm::length(drawn.back() - before), 1.0f);
  game.PointerUp();
  ASSERT_EQ(Shots().size(), 1u);
  const Handle<SceneObject> shot = Shots().front();
  float worst = 0.0f;
  for (int frame = 0; frame < 40 && shot; ++frame) {
    game.RunFrames(1);
    if (shot) worst = std::max(worst, GapToLine(shot->transform.Position(), drawn));
  }
  EXPECT_LT(worst, 0.05f);
}

// Two targets and a flat person: every hit counts, the flat one too; the first hit shows two popups, the
// last one popup and the win 0.7 s later; a person hit twice counts once, and a hit after the win is
// counted but ends nothing more.
TEST_F(ThrowPoopGameTest, HitsCountDownToTheWinAndAHitAfterItEndsNothingMore) {
  Load();
  Start(game);
  EXPECT_EQ(CounterText(), "0/2");
  EXPECT_TRUE(autoplay::Shown(game.Find("Canvas")->FindByPath("ThrowPoopHud/Restart")));
  game.RunFor(0.6);
  EXPECT_NE(Mission().lineRenderer->material.color, ThrowPoopGame::kOnTargetColour);
  PutOnTheLine("Tall");
  game.RunFor(0.6);
  EXPECT_EQ(Mission().lineRenderer->material.color, ThrowPoopGame::kOnTargetColour) << "green: it ends on a target";
  TapStick(game, Stick());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == 1; }, 3.0));
  EXPECT_EQ(CounterText(), "1/2");
  game.RunFrames(2);
  EXPECT_NE(Mission().lineRenderer->material.color, ThrowPoopGame::kOnTargetColour) << "the person hit lets it through";
  EXPECT_FALSE(autoplay::Shown(Missed())) << "a hit is no miss";
  EXPECT_EQ(Popups(game), 2);
  EXPECT_EQ(Pulses(HapticPulse::Success), 1);
  PeopleScript& tall = *game.Find("Tall")->GetComponent<PeopleScript>();
  EXPECT_TRUE(tall.isCatch);
  EXPECT_TRUE(game.Find("Tall")->Child(0)->GetComponent<AnimationController>()->GetBool("Lose"));
  EXPECT_EQ(game.Find("Tall")->Child(0)->Child(1)->GetComponent<SkinnedMeshRenderer>()->materials[0].mainTexture,
            "poop_body");
  EXPECT_TRUE(Shots().empty()) << "the person took the poop";

  TapStick(game, Stick());  // the same spot: the person hit already
  ASSERT_EQ(Shots().size(), 1u) << "not taken by a person hit already";
  EXPECT_TRUE(game.RunUntil([&] { return autoplay::Shown(Missed()); }, 2.0)) << "the miss is said once it lands";
  EXPECT_EQ(Mission().totalPeople, 1);
  EXPECT_EQ(CounterText(), "1/2");
  game.RunFor(2.0);
  EXPECT_FALSE(autoplay::Shown(Missed()));
  EXPECT_TRUE(Shots().empty()) << "a missed poop is cleared away once it has lain a moment";

  // The last target and the flat person, both on one throw's way; the flat one is reached after the win.
  PutOnTheLine("Short");
  PutOnTheLine("Flat");
  game.Find("Flat")->transform.localPosition.z += 0.9f;
  TapStick(game, Stick());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == 0; }, 3.0));
  const double won = game.engine.time.time;
  EXPECT_FALSE(Mission().isStart);
  EXPECT_FALSE(Mission().canShoot);
  EXPECT_FALSE(autoplay::Shown(game.Find("Panel")));
  EXPECT_FALSE(autoplay::Shown(game.Find("Canvas")->FindByPath("ThrowPoopHud/Restart")));
  EXPECT_EQ(CounterText(), "2/2");
  EXPECT_EQ(Popups(game), 3) << "one popup for the last target";
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 1.0));
  EXPECT_NEAR(game.engine.time.time - won, ThrowPoopGame::kWinDelay, 0.05);
  EXPECT_TRUE(Controller().win);
  const size_t shots = Shots().size();
  TapStick(game, Stick());
  EXPECT_EQ(Shots().size(), shots) << "no throws after the win";
}

TEST_F(ThrowPoopGameTest, AHitAfterTheWinCountsBelowZeroAndTheMissionEndsOnce) {
  Load(1);  // a play left in the middle of its tutorial: it shows again, and this win ends it
  Start(game);
  game.RunFor(0.6);
  PutOnTheLine("Tall");
  TapStick(game, Stick());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == 1; }, 3.0));
  PutOnTheLine("Short");
  TapStick(game, Stick());
  game.HoldJoystick(Stick(), {0.0f, 0.2f});
  game.RunFor(ThrowPoopGame::kPreviewPeriod + 0.05);
  PutOnTheLine("Flat");
  game.PointerUp();  // a throw further on, on its way while the last target is hit
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == -1; }, 4.0)) << "the flat person counts";
  game.RunFor(1.0);
  EXPECT_TRUE(Controller().win);
  EXPECT_EQ(WinEvents(), 1);
  EXPECT_EQ(game.save.GetInt(kTuto), 2) << "the won play stores its tutorial done";
}

INSTANTIATE_TEST_SUITE_P(ThrowPoop, LaunchTutorialTest,
                         ::testing::Values(LaunchTutorial{&kTuto, 2, [] { return Square(false); }}),
                         LaunchTutorialName);

// The scene's world steps only while the mission steps it; the next scene's controller switches automatic
// stepping on again, and the preview world and its copies are gone with the old scene.
TEST_F(ThrowPoopGameTest, AutomaticSteppingIsBackInTheNextScene) {
  Load(2, true);
  Start(game);
  const Handle<Scene> preview = Mission().preview.predictionScene;
  EXPECT_FALSE(game.engine.autoPhysics);
  game.engine.LoadScene("Fixture");
  game.RunFrames(1);
  EXPECT_FALSE(preview);
  EXPECT_TRUE(game.engine.autoPhysics) << "before the new scene's mission is staged";
  game.RunFrames(1);
  EXPECT_FALSE(game.engine.autoPhysics) << "staged again: off for this scene";
}

}  // namespace
}  // namespace sg
