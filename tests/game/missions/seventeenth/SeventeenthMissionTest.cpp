// A seventeenth mission added as its own folder and rows only (SeventeenthRows.h), on the content beach:
// it plays on day 17 and the days go round seventeen missions, not sixteen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/game/missions/seventeenth/SeventeenthGame.h"
#include "tests/game/missions/seventeenth/SeventeenthRows.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

TEST(SeventeenthMission, TheDaysGoRoundSeventeenMissions) {
  const SeventeenthInTable row;
  const DayList beach = BeachDayList();
  ASSERT_EQ(beach.keys.size(), 16u);
  const std::string& last = beach.keys.back();
  struct Case {
    int day;
    std::string key;
    size_t entry;
  };
  const Case cases[] = {{1, beach.keys[0], 0},  {16, last, 15},           {17, kSeventeenthKey, 16},
                        {18, beach.keys[0], 0}, {33, beach.keys[15], 15}, {34, kSeventeenthKey, 16},
                        {35, beach.keys[0], 0}, {40, beach.keys[5], 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE("day " + std::to_string(k.day));
    TestGame game;
    SeedCareer(game, k.day);
    GameController* c = LoadBeachWithSeventeenth(game, beach);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->miniGame, k.key);
    for (size_t i = 0; i < c->Games.size(); ++i) EXPECT_EQ(c->Games[i]->ActiveSelf(), i == k.entry) << i;
  }
}

// Day 17 stages the fixture by its row and plays it to a win; the win's reload is day 18, the first mission.
TEST(SeventeenthMission, IsStagedAndPlayedOnItsDay) {
  const SeventeenthInTable row;
  const DayList beach = BeachDayList();
  TestGame game;
  SeedCareer(game, 17);
  GameController* c = LoadBeachWithSeventeenth(game, beach);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->miniGame, kSeventeenthKey);
  SeventeenthGame* mission = c->Object().GetComponent<SeventeenthGame>();
  ASSERT_NE(mission, nullptr);
  // Staged by the start transition: the seagull is checked in that frame, before physics lets it fall.
  ASSERT_TRUE(game.TapUi("StartButton"));
  ASSERT_TRUE(game.RunUntil([&] { return mission->Enabled(); }, 3.0));
  EXPECT_EQ(Gravity(game.engine), Vec3(0.0f, -10.0f, 0.0f));
  EXPECT_LT(glm::length(c->Player->transform.Position() - kSeventeenthMarkerAt), 1e-3f);
  EXPECT_FALSE(mission->started);
  LaunchDay(game);
  EXPECT_TRUE(mission->started);
  EXPECT_FALSE(c->gameFinish);

  game.Tap({540.0f, 1400.0f});
  ASSERT_TRUE(c->gameFinish);
  EXPECT_TRUE(c->win);
  EXPECT_EQ(game.save.GetInt(save_keys::kDay), 18);
  EXPECT_EQ(game.save.GetInt(save_keys::VariantCounter(0, kSeventeenthKey)), 1)
      << "its variant advanced like any other";
  ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 10.0));
  game.RunFor(0.5);
  ASSERT_TRUE(game.TapUi("Next"));
  ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != c; }, 5.0));
  GameController* next = GameController::Of(game.engine);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->day, 18);
  EXPECT_EQ(next->miniGame, beach.keys[0]);
}

}  // namespace
}  // namespace sg
