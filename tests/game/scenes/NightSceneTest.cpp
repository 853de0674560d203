// The night interlude on its content scene: what it shows of the town, the flight to the end of its path,
// the sign with the week just completed and the week's bonus owed (paid once, even after a skip followed by
// the end of the path), and the continue button that loads the chosen location. A fixture path of one waypoint
// ends the flight on the first physics step.
#include "game/scenes/NightScene.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/graphics/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/scenes/NightCamMove.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Each test writes any extra save values first, then calls Open, which fills in the rest and loads
// the scene. The flight pointer is valid only from then on and only while that scene is loaded.
class NightInterlude : public ::testing::Test {
 protected:
  // The week passed in is the one about to begin, so the sign and the bonus belong to the week
  // before it. Open(3) owes the bonus of week 2, which is 200, and Open(2) that of week 1, which
  // is 100; both start from 50 coins.
  void Open(int week) {
    game.save.SetInt(save_keys::kLevel, 9);
    game.save.SetInt(save_keys::kWeek, week);
    game.save.SetInt(save_keys::kCoinsCount, 50);
    // As the win of the last day of week - 1 leaves it: its bonus owed.
    career::OweWeekBonus(game.save, career::kDaysPerWeek * (week - 1));
    // Location 1 is the one the continue button must load, and it has to be unlocked as well as
    // selected.
    game.save.SetInt(save_keys::kSceneSelect, 1);
    game.save.SetInt(save_keys::SceneUnlock(1), 1);
    ASSERT_EQ(game.LoadScene(career::kNightInterludeScene), "");
    game.RunFrames(1);
    flight = game.Find("CamPos")->GetComponent<NightCamMove>();
  }
  // The path must hold a parent and something below it, split at the first slash. Objects with the
  // parent's name are tried in turn until one has the rest of the path, so a namesake without it
  // does no harm.
  SceneObject* Under(const std::string& path) {
    SceneObject* found = nullptr;
    const size_t slash = path.find('/');
    game.ActiveScene().ForEachObject([&](SceneObject& o) {
      if (!found && o.name == path.substr(0, slash)) found = o.FindByPath(path.substr(slash + 1));
    });
    return found;
  }
  // An object counts as shown only if its parents are active too. A path that matches nothing also
  // reads as not shown.
  bool Shown(const std::string& path) {
    SceneObject* o = Under(path);
    return o && o->ActiveInHierarchy();
  }
  // isStart is false before the take-off as well as after the landing. The flight begins about 3.5
  // s in, so asking for more than 4 s rules out the wait before it.
  bool FlightOver() { return !flight->isStart && game.engine.time.time > 4.0; }

  TestGame game;
  NightCamMove* flight = nullptr;
};

TEST_F(NightInterlude, ShowsTheBoughtUpgradesAndTheBabiesWon) {
  // The upgrades and babies are saved before Open, so they are in place when the scene loads.
  game.save.SetInt(save_keys::Upgrade(1), 1);
  game.save.SetInt(save_keys::Upgrade(4), 1);
  game.save.SetInt(save_keys::kBaby, 2);
  Open(3);
  // The order matters: a name's position in the list is its upgrade number, so numbers 1 and 4
  // stand for Parasols and LampPosts.
  const char* upgrades[] = {"Bench", "Parasols", "Kiosk", "Fountain", "LampPosts", "FlowerBed", "Boat", "BeachHut"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(std::string("Upgrades/") + upgrades[i]), i == 1 || i == 4) << upgrades[i];
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown("BabySeagulls/Baby" + std::to_string(i)), i < 2) << i;
}

TEST_F(NightInterlude, TheFlightEndsOnTheSignWithTheWeekAndItsBonus) {
  Open(3);
  EXPECT_FALSE(Shown("Canvas/Continue"));
  game.RunFor(3.3);
  EXPECT_FALSE(flight->isStart) << "the follow camera first, then 2 s";
  game.RunFor(0.3);
  EXPECT_TRUE(flight->isStart) << "flying after 3.5 s";
  EXPECT_FALSE(game.Find("Panneau"));
  ASSERT_TRUE(game.RunUntil([&] { return FlightOver(); }, 60.0)) << "the end of the path";
  // Checked in the moment the flight ends, so the coins must still be the 50 from Open; paying on
  // arrival would fail here.
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 50) << "the bonus comes 1.5 s later";
  ASSERT_TRUE(game.RunUntil([&] { return Shown("Canvas/Continue"); }, 3.0));
  EXPECT_EQ(game.Find("Panneau")->FindByPath("Sign")->GetComponent<TextMesh>()->text, "Week 2");
  // The 50 coins from Open plus 200 for week 2.
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 250);
  EXPECT_EQ(Under("Canvas/CoinsEarned/Amount")->GetComponent<Text>()->text, "+200");
  EXPECT_FALSE(Shown("Canvas/Skip"));
  game.RunFor(0.5);
  game.TapUi(*Under("Canvas/Continue"));
  ASSERT_TRUE(game.RunUntil([&] { return game.ActiveScene().name != career::kNightInterludeScene; }, 3.0));
  EXPECT_EQ(game.ActiveScene().name, "Egypt") << "the chosen location";
  // Loading the next scene must not pay the bonus a second time.
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 250);
}

// Both the skip and the arrival lead to the sign, and the flight is not cut short by the skip. The
// bonus is paid after the skip, 50 + 100 = 150, and must not be paid again when the path ends.
TEST_F(NightInterlude, ASkipThenTheEndOfThePathPaysOneBonus) {
  Open(2);
  game.RunFor(0.5);
  ASSERT_TRUE(game.TapUi("Skip"));
  ASSERT_TRUE(game.RunUntil([&] { return Shown("Canvas/Continue"); }, 3.0));
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 150);
  ASSERT_TRUE(game.RunUntil([&] { return FlightOver(); }, 60.0)) << "the flight goes on to its end";
  // Longer than the 1.5 s between an arrival and its bonus, so a second payment would have shown
  // up by now.
  game.RunFor(3.0);
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 150);
  EXPECT_EQ(game.Find("Panneau")->FindByPath("Sign")->GetComponent<TextMesh>()->text, "Week 1");
}

// The camera stands exactly on the only waypoint, so there is no distance to cover and the
// waypoint counts as reached in the first step.
TEST(NightCamMoveTest, APathOfOneWaypointUnderTheCameraEndsOnTheFirstStep) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Path", "components": [{"type": "NightPath"}], "children": [{"name": "P0", "position": [3, 2, 1]}]},
    {"name": "CamPos", "position": [3, 2, 1], "components": [{"type": "NightCamMove", "fields": {
      "Path": {"ref": "Path"}, "speed": 5}}]}]})"),
            "");
  game.RunFrames(1);
  NightCamMove* flight = game.Find("CamPos")->GetComponent<NightCamMove>();
  // This scene has nothing that starts the flight after a wait, so the test sets it going by hand.
  flight->isStart = true;
  flight->CurrentWayPointID = 0;
  // A frame need not contain a physics step, so frames are run until the counter moves. The check
  // after it makes sure that just one step was taken.
  const uint64_t steps = game.engine.time.physicsStepCount;
  while (game.engine.time.physicsStepCount == steps) game.RunFrames(1);
  EXPECT_EQ(game.engine.time.physicsStepCount, steps + 1);
  EXPECT_FALSE(flight->isStart);
  // With no next waypoint the index must stay at 0; moving on to 1 would point past the end of the
  // path.
  EXPECT_EQ(flight->CurrentWayPointID, 0);
}

}  // namespace
}  // namespace sg
