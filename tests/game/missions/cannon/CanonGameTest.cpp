// The cannon mission played through input on a small beach built from its world and HUD prefabs: what
// staging sets up, the fire that starts by itself and goes on while the player aims, the key's extra
// shell, catches counted to the win by the splashes, the line that is never drawn again, the tutorial.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/autoplay/LaunchSight.h"
#include "engine/animation/AnimationController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/cannon/CanonGame.h"
#include "tests/game/missions/aim_launch/LaunchScene.h"
#include "tests/game/missions/aim_launch/LaunchTutorialTest.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace launch_test;
using namespace fixture;

constexpr const SaveKey& kTuto = save_keys::kTutoCanon;

json Mission() {
  const std::string hud = "Canvas/CanonHud/";
  return Comp("CanonGame",
              {{"Tuto", {Ref(hud + "TutoAim")}},
               {"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"maxIterations", 120},
               {"UI", Ref(hud + "Panel")},
               {"Arrow", Ref("Missions/Variant0/CanonWorld/ArrowButtomRed")}},
              false);
}

// The world with the launcher turned in the scene; two people and a flat one far off until a test moves them.
LaunchLayout Beach() {
  json world = Placed("CanonWorld", "CanonWorld", Vec3(0.0f));
  world["overrides"] = {{"Bazooka", {{"rotation", {0, 20, 5}}}}};
  json people = Obj("Beachgoers", Vec3(0.0f), json::array(),
                    {poop_test::Person("Left", {{-6, 0, 16}}), poop_test::Person("Right", {{-6, 0, 24}}),
                     poop_test::Person("Flat", {{-8, 0, 24}, true})});
  return {.key = "CanonGame", .mission = Mission(), .hud = "CanonHud", .world = {world, people}};
}

class CanonGameTest : public ::testing::Test {
 protected:
  void Load(int tutoStage = 2) {
    ReturningPlayer(game, kTuto, tutoStage);
    ASSERT_EQ(game.LoadInline(LaunchScene(Beach())), "");
  }
  CanonGame& Mission() { return *GameController::Of(game.engine)->GetComponent<CanonGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  const Joystick& Stick() { return *Mission().variableJoystick; }
  SceneObject& Launcher() { return *game.Find("Bazooka"); }
  // Shells fired so far (each a root copy of the template while it flies).
  int Flying() {
    int count = 0;
    const Scene& scene = game.ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) count += scene.Root(i)->name == "Shell(Clone)";
    return count;
  }
  // Counts the shells fired over `seconds` (those in the air already are not).
  int Fired(double seconds) {
    std::set<uint64_t> shells;
    const auto look = [&] {
      const Scene& scene = game.ActiveScene();
      for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i)->name == "Shell(Clone)") shells.insert(autoplay::ObjectKey(*scene.Root(i)));
    };
    look();
    const size_t before = shells.size();
    for (const double end = game.engine.time.time + seconds; game.engine.time.time < end;) {
      game.RunFrames(1);
      look();
    }
    return static_cast<int>(shells.size() - before);
  }
  int WinEvents() const {
    int wins = 0;
    for (const AnalyticsRecorder::Event& e : game.analytics.events)
      wins += e.type == AnalyticsRecorder::Type::Progression && e.names == std::vector<std::string>{"Win"};
    return wins;
  }
  Vec3 Landing() {
    const std::optional<Vec3> down = autoplay::WhereItComesDown(Mission().lineRenderer->WorldPositions(), 0.3f);
    EXPECT_TRUE(down);
    return down ? Vec3(down->x, 0.0f, down->z) : Vec3(0.0f);
  }
  int Pulses(HapticPulse pulse) const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), pulse));
  }

  TestGame game;
};

TEST_F(CanonGameTest, StagingPlacesTheCameraAndMarksWhoCounts) {
  Load();
  game.RunFrames(1);
  EXPECT_FALSE(game.engine.autoPhysics);
  ASSERT_TRUE(Mission().preview.predictionScene);
  EXPECT_EQ(Mission().preview.predictionScene->name, "Prediction");
  EXPECT_TRUE(VecNear(game.Find("Main Camera Rig")->transform.Position(),
                      game.Find("CamCanonPos")->transform.Position(), 1e-4f));
  EXPECT_EQ(game.Find("Main Camera")->GetComponent<Camera>()->fieldOfView, 85.0f);
  EXPECT_EQ(Mission().totalPeople, 2);
  SceneObject* marker = game.Find("Left")->FindChild("ArrowButtomRed(Clone)");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(VecNear(marker->transform.localPosition, {0, 2, 0}, 1e-5f));
  EXPECT_NEAR(marker->transform.localScale.x, 0.45f * 3.0f, 1e-5f) << "the template's scale times 3";
  EXPECT_EQ(game.Find("Flat")->FindChild("ArrowButtomRed(Clone)"), nullptr);
  EXPECT_EQ(Fired(2.0), 0) << "no fire before the press of start";
}

// From the press of start, without a touch, the launcher fires at the rate of its clip, and goes on while
// the player aims; lifting the finger fires nothing; Space fires one more at once, a little larger.
TEST_F(CanonGameTest, FireStartsWithTheMissionAndGoesOnWhileThePlayerAims) {
  Load();
  Start(game);
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), Vec3(0.0f), 1e-3f)) << "its initial aim";
  EXPECT_EQ(Fired(3.0), 4) << "every 0.9 s (the 0.85 s clip, then the next 0.1 s request), the first 0.2 s in";
  EXPECT_GT(Flying(), 0);
  for (int i = 0; i < game.ActiveScene().RootCount(); ++i)
    if (SceneObject* shell = game.ActiveScene().Root(i); shell->name == "Shell(Clone)") {
      EXPECT_FALSE(shell->Child(0)->ActiveSelf()) << "a shell's first child is not shown";
      EXPECT_NEAR(shell->transform.localScale.x, 0.3f * 0.8f, 1e-5f);
    }
  game.HoldJoystick(Stick(), {0.5f, -0.5f});
  EXPECT_TRUE(VecNear(Launcher().transform.EulerAngles(), {0, 15, 15}, 1e-2f));
  EXPECT_GE(Fired(2.0), 2) << "aiming does not stop the fire";
  const int flying = Flying();
  game.PointerUp();
  EXPECT_LE(Flying(), flying) << "a release fires nothing";
  const int pulses = Pulses(HapticPulse::Heavy);
  const int before = Flying();
  game.PressKey(Key::Space);
  game.ReleaseKey(Key::Space);
  bool larger = false;
  for (int i = 0; i < game.ActiveScene().RootCount(); ++i)
    if (SceneObject* shell = game.ActiveScene().Root(i); shell->name == "Shell(Clone)")
      larger = larger || std::abs(shell->transform.localScale.x - 0.3f * 0.95f) < 1e-5f;
  EXPECT_TRUE(larger) << "the key's shell, scaled by 0.95";
  EXPECT_GE(Flying(), before);
  EXPECT_EQ(Pulses(HapticPulse::Heavy), pulses) << "no pulse for the key's shell";
}

// A drag turns the cannon and the line is taken again from the new aim; the shells fired after it fly
// along the line as drawn (one drawn at the start and turned with the cannon lies metres off, since the
// launch counts the rotation twice).
TEST_F(CanonGameTest, AfterADragTheShellsFlyAlongTheLineAsDrawn) {
  Load();
  Start(game);
  const std::vector<Vec3> first = Mission().lineRenderer->WorldPositions();
  ASSERT_GT(first.size(), 10u);
  game.HoldJoystick(Stick(), {0.6f, -0.3f});
  game.RunFrames(1);
  const std::vector<Vec3> line = Mission().lineRenderer->WorldPositions();
  EXPECT_GT(glm::length(line.back() - first.back()), 1.0f) << "a new line for the new aim";
  std::set<uint64_t> before;
  const Scene& scene = game.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) before.insert(autoplay::ObjectKey(*scene.Root(i)));
  Handle<SceneObject> shell;
  uint64_t fired = 0;
  int looks = 0;
  float worst = 0.0f;
  for (const double end = game.engine.time.time + 3.0; game.engine.time.time < end;) {
    game.RunFrames(1);
    for (int i = 0; i < scene.RootCount() && !shell; ++i)
      if (scene.Root(i)->name == "Shell(Clone)" && !before.count(autoplay::ObjectKey(*scene.Root(i)))) {
        shell = scene.Root(i);
        fired = game.engine.time.physicsStepCount;
      }
    const uint64_t step = game.engine.time.physicsStepCount - fired;
    if (!shell || step == 0 || step > line.size() || shell->transform.Position().y < 0.3f) continue;
    worst = std::max(worst, GapToLine(shell->transform.Position(), line));
    ++looks;
  }
  game.PointerUp();
  EXPECT_GT(looks, 10) << "a shell was followed through the air";
  EXPECT_LT(worst, 0.05f);
}

// A flat person caught counts like anyone; one splash can catch two, and if they are the last the
// mission is won by that splash at once, the count going below zero ending nothing more; the fire stops.
TEST_F(CanonGameTest, SplashesCatchEveryoneNearAndTheLastCatchWinsAtOnce) {
  Load();
  Start(game);
  const Vec3 spot = Landing();
  game.Find("Flat")->transform.SetPosition(spot);
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople < 2; }, 4.0));
  EXPECT_EQ(Mission().totalPeople, 1) << "the flat person counts";
  EXPECT_EQ(Popups(game), 1);
  SceneObject* flat = game.Find("Flat");
  EXPECT_EQ(flat->tag, "Untagged") << "caught once, never counted again";
  EXPECT_EQ(flat->Child(1)->GetComponent<SkinnedMeshRenderer>()->materials[0].mainTexture, "poop_body");
  game.RunFor(2.0);
  EXPECT_EQ(Mission().totalPeople, 1) << "more splashes on the caught person count nothing";

  flat->transform.SetPosition({-8, 0, 24});
  game.Find("Left")->transform.SetPosition(spot + Vec3(0, 0, 0.6f));
  game.Find("Right")->transform.SetPosition(spot + Vec3(0, 0, -0.6f));
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 4.0));
  EXPECT_EQ(Mission().totalPeople, -1) << "one splash, both, and the count below zero";
  EXPECT_TRUE(Controller().win);
  EXPECT_FALSE(game.Find("Left")->FindChild("ArrowButtomRed(Clone)")->ActiveSelf());
  EXPECT_FALSE(Mission().isStart);
  EXPECT_FALSE(Mission().canShoot);
  EXPECT_FALSE(game.Find("Panel"));
  game.RunFor(1.0);
  EXPECT_EQ(Fired(3.0), 0) << "no fire after the win";
  EXPECT_EQ(WinEvents(), 1);
}

// A shell passing through a person on its way soils them but counts nothing; only splashes count.
TEST_F(CanonGameTest, AShellThroughAPersonOnItsWaySoilsWithoutCounting) {
  Load();
  Start(game);
  const Vec3 onTheWay = Mission().lineRenderer->WorldPositions()[1];
  ASSERT_LT(onTheWay.y, 1.8f) << "low enough to pass through a person";
  game.Find("Left")->transform.SetPosition({onTheWay.x, 0.0f, onTheWay.z});
  SceneObject& left = *game.Find("Left");
  ASSERT_TRUE(game.RunUntil(
      [&] { return left.Child(1)->GetComponent<SkinnedMeshRenderer>()->materials[0].mainTexture == "poop_body"; },
      3.0));
  EXPECT_EQ(Mission().totalPeople, 2);
  EXPECT_EQ(left.tag, "People");
  EXPECT_TRUE(left.FindChild("ArrowButtomRed(Clone)")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Canon, LaunchTutorialTest,
                         ::testing::Values(LaunchTutorial{&kTuto, 2, [] { return Beach(); }}), LaunchTutorialName);

}  // namespace
}  // namespace sg
