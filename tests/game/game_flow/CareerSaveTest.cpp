// The career against stored values no normal play writes: extreme numbers saturate at the int limits
// (under the sanitizers an overflow would stop the test), and a level of 0 or less is a damaged save, not a
// new player, so the rest of the progress stays.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/services/SaveStore.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// A won day on a save seeded at day 5 with `extreme` written over it.
void WinWith(TestGame& game, const std::function<void(SaveStore&)>& extreme) {
  SeedCareer(game, 5);
  extreme(game.save);
  GameController* c = LoadBeach(game);
  ASSERT_NE(c, nullptr);
  LaunchDay(game);
  game.PressKey(Key::Space);
  ASSERT_TRUE(c->gameFinish);
  game.RunFor(4.0);
}

TEST(CareerSave, ExtremeStoredValuesSaturateAtTheIntLimits) {
  struct Case {
    const char* name;
    std::function<void(SaveStore&)> extreme;
    std::function<void(SaveStore&)> expect;
  };
  const Case cases[] = {
      {"coins near the limit",
       [](SaveStore& s) { s.SetInt("coinsCount", INT_MAX - 10); },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt("coinsCount"), INT_MAX); }},
      {"a day's pay at the limit",
       [](SaveStore& s) {
         s.SetInt("coinsCount", 500);
         s.SetInt("coinsEarned", INT_MAX);
       },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt("coinsCount"), INT_MAX); }},
      {"level at the limit",
       [](SaveStore& s) { s.SetInt("level", INT_MAX); },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt("level"), INT_MAX); }},
      {"day and week at the limit",
       [](SaveStore& s) {
         s.SetInt("day", INT_MAX);
         s.SetInt("week", INT_MAX);
       },
       [](SaveStore& s) {
         EXPECT_EQ(s.GetInt("day"), INT_MAX);
         EXPECT_EQ(s.GetInt("week"), INT_MAX);
       }},
      {"credibility at the limit",
       [](SaveStore& s) {
         s.SetInt("credibilityLevel", INT_MAX);
         s.SetInt("credibilityPoint", 40);
         s.SetInt("credibilityTotalPoint", INT_MAX - 10);
         s.SetInt("credbilityEarned", INT_MAX);
       },
       [](SaveStore& s) {
         EXPECT_EQ(s.GetInt("credibilityLevel"), INT_MAX);
         EXPECT_EQ(s.GetInt("credibilityTotalPoint"), INT_MAX);
         EXPECT_GE(s.GetInt("credibilityPoint"), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    WinWith(game, c.extreme);
    c.expect(game.save);
  }
}

TEST(CareerSave, AStoredLevelOfZeroOrLessIsADamagedSaveThatKeepsItsProgress) {
  for (int stored : {0, -3}) {
    SCOPED_TRACE(stored);
    TestGame game;
    SeedCareer(game, 7);
    game.save.SetInt("coinsCount", 640);
    game.save.SetInt("level", stored);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->level, 7);
    EXPECT_EQ(game.save.GetInt("level"), 7);
    EXPECT_EQ(game.save.GetInt("day"), 7);
    EXPECT_EQ(game.save.GetInt("week"), 2);
    EXPECT_EQ(game.save.GetInt("coinsCount"), 640);
    EXPECT_EQ(game.save.GetInt("credibilityLevel"), 1);
    int said = 0;
    for (const LogCapture::Line& line : game.log.Lines())
      said += line.text.find("\"level\" is " + std::to_string(stored) + ",") != std::string::npos;
    EXPECT_EQ(said, 1);
  }
  // A save without any level is a new player's.
  TestGame fresh;
  GameController* c = LoadBeach(fresh);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(fresh.save.GetInt("level"), 1);
  EXPECT_EQ(fresh.save.GetInt("day"), 1);
  EXPECT_FALSE(fresh.log.Contains("damaged"));
}

}  // namespace
}  // namespace sg
