// The save-people mission played through input on a small beach built from its world and HUD prefabs and
// its swimmer groups: what staging sets up, the line drawn once and turned with the ring, which releases
// throw, rescues counted to the win, the rings that stay and the rings that go inert, the tutorial.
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
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/save_people/BuoyScript.h"
#include "game/missions/save_people/SavePeopleGame.h"
#include "game/people/PeopleScript.h"
#include "tests/game/missions/aim_launch/LaunchScene.h"
#include "tests/game/missions/aim_launch/LaunchTutorialTest.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace launch_test;
using namespace fixture;

constexpr const SaveKey& kTuto = save_keys::kTutoSavePeople;

json Mission() {
  const std::string hud = "Canvas/SavePeopleHud/";
  return Comp("SavePeopleGame",
              {{"Tuto", {Ref(hud + "TutoAim")}},
               {"variableJoystick", {{"ref", hud + "Joystick"}, {"component", "Joystick"}}},
               {"maxIterations", 80},
               {"UI", Ref(hud + "Panel")},
               {"Arrow", Ref("Missions/Variant0/SavePeopleWorld/ArrowButtomRed")},
               {"PA", Ref("Missions/Variant0/SavePeopleWorld/RescueBurst")}},
              false);
}

// The world with its ring turned in the scene; three swimmers (one flat) far off until a test moves them.
LaunchLayout Beach() {
  json world = Placed("SavePeopleWorld", "SavePeopleWorld", Vec3(0.0f));
  world["overrides"] = {{"SaveO/Ring", {{"rotation", {0, 30, 0}}}}};
  json flat = Placed("SwimmerGroup", "Flat", {-20, 0, 60});
  flat["overrides"] = {{"", {{"fields", {{"PeopleScript", {{"isFlat", true}}}}}}}};
  json people = Obj("Swimmers", Vec3(0.0f), json::array(),
                    {Placed("SwimmerGroup", "Near", {-20, 0, 20}), Placed("SwimmerGroup", "Far", {20, 0, 60}), flat});
  return {.key = "SavePeopleGame", .mission = Mission(), .hud = "SavePeopleHud", .world = {world, people}};
}

class SavePeopleGameTest : public ::testing::Test {
 protected:
  void Load(int tutoStage = 2) {
    ReturningPlayer(game, kTuto, tutoStage);
    ASSERT_EQ(game.LoadInline(LaunchScene(Beach())), "");
  }
  SavePeopleGame& Mission() { return *GameController::Of(game.engine)->GetComponent<SavePeopleGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  const Joystick& Stick() { return *Mission().variableJoystick; }
  SceneObject& Ring() { return *game.Find("SaveO")->Child(0); }
  std::vector<SceneObject*> Thrown() {
    std::vector<SceneObject*> rings;
    for (SceneObject* ring : game.engine.FindAllWithTag("SaveRing"))
      if (ring != &Ring()) rings.push_back(ring);
    return rings;
  }
  // Where the line comes down on the ground, and the swimmer moved there.
  void PutOnTheLine(const std::string& name) {
    const std::optional<Vec3> down = autoplay::WhereItComesDown(Mission().lineRenderer->WorldPositions(), 0.1f);
    ASSERT_TRUE(down);
    game.Find(name)->transform.SetPosition({down->x, 0.0f, down->z});
  }
  PeopleScript& Swimmer(const std::string& name) { return *game.Find(name)->GetComponent<PeopleScript>(); }
  int Pulses(HapticPulse pulse) const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), pulse));
  }

  TestGame game;
};

TEST_F(SavePeopleGameTest, StagingPinsEachSwimmersModelAndMarksWhoCounts) {
  Load();
  game.RunFrames(1);
  EXPECT_FALSE(game.engine.autoPhysics);
  ASSERT_TRUE(Mission().preview.predictionScene);
  EXPECT_EQ(Mission().preview.predictionScene->name, "PredictionSave");
  EXPECT_TRUE(VecNear(game.Find("Main Camera Rig")->transform.Position(), game.Find("CamSavePos")->transform.Position(),
                      1e-4f));
  EXPECT_EQ(game.Find("Main Camera")->GetComponent<Camera>()->fieldOfView, 55.0f) << "unchanged by this mission";
  EXPECT_EQ(Mission().totalPeople, 2);
  for (const char* name : {"Near", "Far"}) {
    PeopleScript& swimmer = Swimmer(name);
    ASSERT_GE(swimmer.nbr, 1);
    ASSERT_LE(swimmer.nbr, 4) << "child 0 and the last child are never chosen";
    SceneObject* model = game.Find(name)->Child(swimmer.nbr);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(model->GetComponent<RigidBody>()->constraints, kFreezeAll);
    SceneObject* marker = game.Find(name)->FindChild("ArrowButtomRed(Clone)");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(VecNear(marker->transform.localPosition, {0, 1.7f, 0}, 1e-5f));
    EXPECT_TRUE(VecNear(marker->transform.localScale, Vec3(1.0f), 1e-5f));
  }
  EXPECT_EQ(game.Find("Flat")->FindChild("ArrowButtomRed(Clone)"), nullptr);
}

// The line is drawn at the start from the ring at its initial aim, whatever its angles in the scene, and
// taken again when a drag turns the ring: the ring thrown then flies along the line as drawn, as far as it
// goes.
TEST_F(SavePeopleGameTest, AfterADragTheRingFliesAlongTheLineAsDrawn) {
  Load();
  Start(game);
  EXPECT_TRUE(VecNear(Ring().transform.EulerAngles(), Vec3(0.0f), 1e-3f));
  LineRenderer& line = *Mission().lineRenderer;
  ASSERT_GT(line.positions.size(), 10u);
  const Vec3 first = line.WorldPositions().back();
  EXPECT_LT(first.x, Ring().transform.Position().x - 2.0f) << "thrown along the ring's -x";
  game.HoldJoystick(Stick(), {0.8f, 0.3f});
  game.RunFrames(1);
  const std::vector<Vec3> drawn = line.WorldPositions();
  EXPECT_GT(glm::length(drawn.back() - first), 1.0f) << "a new line for the new aim";
  game.PointerUp();
  ASSERT_EQ(Thrown().size(), 1u);
  const Handle<SceneObject> ring = Thrown().front();
  int looks = 0;
  float worst = 0.0f;
  const uint64_t thrown = game.engine.time.physicsStepCount;
  while (ring && game.engine.time.physicsStepCount - thrown < drawn.size()) {
    game.RunFrames(1);
    if (!ring || ring->transform.Position().y < 0.1f) continue;
    worst = std::max(worst, GapToLine(ring->transform.Position(), drawn));
    ++looks;
  }
  EXPECT_GT(looks, 10) << "the ring was followed through the air";
  EXPECT_LT(worst, 0.05f);
}

// The start button's release is the first release; every release after it throws one ring, its BuoyScript
// on and its first child shown. A ring that reaches nobody goes inert 2 s later and stays where it lies.
TEST_F(SavePeopleGameTest, EachLaterReleaseThrowsARingAndAMissGoesInertWhereItLies) {
  Load();
  Start(game);
  EXPECT_TRUE(Thrown().empty());
  const int pulses = Pulses(HapticPulse::Medium);
  TapStick(game, Stick());
  ASSERT_EQ(Thrown().size(), 1u);
  EXPECT_EQ(Pulses(HapticPulse::Medium) - pulses, 1);
  SceneObject& ring = *Thrown().front();
  EXPECT_TRUE(ring.GetComponent<BuoyScript>()->Enabled());
  EXPECT_TRUE(ring.Child(0)->ActiveSelf());
  EXPECT_FALSE(Ring().GetComponent<BuoyScript>()->Enabled()) << "the held ring is no thrown ring";
  game.RunFor(1.9);
  EXPECT_TRUE(ring.GetComponent<Collider>()->Enabled());
  game.RunFor(0.2);
  EXPECT_FALSE(ring.GetComponent<Collider>()->Enabled()) << "inert 2 s after the throw";
  EXPECT_FALSE(ring.Child(0)->ActiveSelf());
  game.RunFor(1.0);
  const Vec3 lies = ring.transform.Position();
  game.RunFor(2.0);
  EXPECT_LT(glm::length(ring.transform.Position() - lies), 0.05f) << "it lies where it came down";
  EXPECT_GT(lies.y, -0.2f) << "on the ground, not through it";
  TapStick(game, Stick());
  EXPECT_EQ(Thrown().size(), 2u) << "misses stay";
}

// Two swimmers and a flat one: the first rescue shows two popups, the last one popup and the win at
// once; the swimmer reached cheers, loses its help sign and its marker, and keeps the ring, which stays
// live; a swimmer reached already does not count again; a rescue after the win ends nothing more.
TEST_F(SavePeopleGameTest, RescuesCountDownToTheWinAtOnce) {
  Load();
  Start(game);
  PutOnTheLine("Near");
  TapStick(game, Stick());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == 1; }, 3.0));
  EXPECT_EQ(Popups(game), 2);
  EXPECT_EQ(Pulses(HapticPulse::Success), 1);
  PeopleScript& near = Swimmer("Near");
  EXPECT_TRUE(near.isCatch);
  EXPECT_TRUE(game.Find("Near")->Child(near.nbr)->GetComponent<AnimationController>()->GetBool("Win"));
  EXPECT_FALSE(game.Find("Near")->Child(0)->ActiveSelf()) << "the help sign goes";
  EXPECT_FALSE(game.Find("Near")->FindChild("ArrowButtomRed(Clone)")->ActiveSelf());
  SceneObject& kept = *Thrown().front();
  game.RunFor(2.5);
  EXPECT_TRUE(kept.GetComponent<BuoyScript>()->isTouch);
  EXPECT_TRUE(kept.GetComponent<Collider>()->Enabled()) << "a ring that reached someone stays live";
  EXPECT_TRUE(kept.Child(0)->ActiveSelf());

  TapStick(game, Stick());  // onto the swimmer reached already
  game.RunFor(2.0);
  EXPECT_EQ(Mission().totalPeople, 1);

  // A scout throw shows where the next one comes down; the flat swimmer waits there, then the last one.
  game.Find("Near")->transform.SetPosition({-20, 0, 20});
  PutOnTheLine("Far");
  TapStick(game, Stick());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().totalPeople == 0; }, 3.0));
  EXPECT_TRUE(Controller().gameFinish) << "at once";
  EXPECT_TRUE(Controller().win);
  EXPECT_FALSE(Mission().isStart);
  EXPECT_FALSE(game.Find("Panel"));
  EXPECT_EQ(Popups(game), 3);
}

INSTANTIATE_TEST_SUITE_P(SavePeople, LaunchTutorialTest,
                         ::testing::Values(LaunchTutorial{&kTuto, 3, [] { return Beach(); }}), LaunchTutorialName);

}  // namespace
}  // namespace sg
