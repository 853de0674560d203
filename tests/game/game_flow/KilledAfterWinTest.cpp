// A game closed (or killed) at any moment after a win keeps all the win earned and logs it once: the save
// is left as the run left it, and the next launch loads the location again. The week's last day is the
// hardest case: its bonus is paid by the night interlude's sign, about 20 s after the win, or, when the
// interlude never got there, by the next location's load.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

bool InInterlude(TestGame& game) { return game.ActiveScene().name == career::kNightInterludeScene; }

// From the win screen of a week's last day, with the bar filled, to the interlude's first frames.
void OnToTheInterlude(TestGame& game, GameController& controller) {
  ASSERT_TRUE(game.RunUntil([&] { return controller.canPass; }, 10.0));
  game.RunFor(0.5);
  ASSERT_TRUE(game.TapUi("Next"));
  game.RunFor(1.0);
  ASSERT_TRUE(game.TapUi("Continue")) << "the week page";
  ASSERT_TRUE(game.RunUntil([&] { return InInterlude(game); }, 3.0));
}

// What a relaunch does: the boot loader clears "Retry" and opens the location.
GameController* Relaunch(TestGame& game) {
  game.save.SetInt(save_keys::kRetry, 0);
  return LoadBeach(game);
}

int ProgressionsNamed(const TestGame& game, const std::string& first) {
  int n = 0;
  for (const auto& e : game.analytics.events) n += !e.names.empty() && e.names[0] == first;
  return n;
}

TEST(KilledAfterWin, NothingTheWinOfAWeeksLastDayEarnedIsLostOrLoggedTwice) {
  struct Case {
    const char* moment;
    std::function<void(TestGame&, GameController&)> playOn;  // from the frame of the win to the kill
  };
  const Case cases[] = {
      {"in the frame of the win", [](TestGame&, GameController&) {}},
      {"before the win screen", [](TestGame& game, GameController&) { game.RunFor(1.0); }},
      {"while the bar fills",
       [](TestGame& game, GameController& c) {
         ASSERT_TRUE(game.RunUntil([&] { return c.CredibilityBarFilling(); }, 3.0));
         game.RunFrames(5);
         ASSERT_FALSE(c.canPass);
       }},
      {"on the week page",
       [](TestGame& game, GameController& c) {
         ASSERT_TRUE(game.RunUntil([&] { return c.canPass; }, 10.0));
         game.RunFor(0.5);
         ASSERT_TRUE(game.TapUi("Next"));
         game.RunFor(1.0);
       }},
      {"in the interlude before its sign",
       [](TestGame& game, GameController& c) {
         OnToTheInterlude(game, c);
         game.RunFor(5.0);
         ASSERT_FALSE(game.Find("Panneau"));
       }},
      {"in the interlude after its sign",
       [](TestGame& game, GameController& c) {
         OnToTheInterlude(game, c);
         ASSERT_TRUE(game.RunUntil([&] { return game.Find("Continue") != nullptr; }, 60.0));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.moment);
    TestGame game;
    SeedCareer(game, 4);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    LaunchDay(game);
    game.PressKey(Key::Space);
    game.ReleaseKey(Key::Space);
    ASSERT_TRUE(c->gameFinish);
    k.playOn(game, *c);
    if (::testing::Test::HasFatalFailure()) return;

    GameController* next = Relaunch(game);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->day, 5) << "the day won is not played again";
    EXPECT_EQ(game.save.GetInt(save_keys::kWeek), 2);
    EXPECT_EQ(game.save.GetInt(save_keys::kLevel), 5);
    EXPECT_EQ(game.save.GetInt(save_keys::kBaby), 1);
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 120 + 100)
        << "the day's pay with the baby's raise, and the bonus once";
    EXPECT_EQ(game.save.GetInt(save_keys::kWeekBonusOwed), 0);
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 2) << "50 points of 50 reach the level";
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityPoint), 0);
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityTotalPoint), 100);
    EXPECT_EQ(game.save.GetInt(save_keys::Design(1)), 1);

    // The next day's win, on the relaunched game: each day is logged once.
    LaunchDay(game);
    game.PressKey(Key::Space);
    game.RunFor(0.1);
    std::vector<float> days;
    for (const auto& e : game.analytics.DesignEvents("DayCompleted")) days.push_back(*e.value);
    EXPECT_EQ(days, (std::vector<float>{4.0f, 5.0f}));
    EXPECT_EQ(ProgressionsNamed(game, "Day 4"), 2) << "Start and Complete";
    EXPECT_EQ(ProgressionsNamed(game, "Win"), 2);
    EXPECT_EQ(game.analytics.DesignEvents("WeekCompleted").size(), 1u);
    EXPECT_EQ(game.analytics.DesignEvents("CredibilityLevel").size(), 1u) << "level 2, once";
  }
}

// A day in the middle of a week, left on the win screen before its bar filled: the points are stored.
TEST(KilledAfterWin, TheDaysCredibilityIsStoredWithTheWinNotWhenTheBarFills) {
  TestGame game;
  SeedCareer(game, 6);
  game.save.SetInt(save_keys::kCredibilityPoint, 30);
  game.save.SetInt(save_keys::kCredibilityTotalPoint, 200);
  game.save.SetInt(save_keys::kRetry, 1);
  GameController* c = LoadBeach(game);
  ASSERT_NE(c, nullptr);
  LaunchDay(game);
  game.PressKey(Key::Space);
  ASSERT_TRUE(game.RunUntil([&] { return c->CredibilityBarFilling(); }, 3.0));
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityPoint), 80);
  EXPECT_EQ(c->CredibilityBarPoints(), 30.0f) << "the bar starts from the points before the win";
  ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 5.0));
  EXPECT_EQ(c->CredibilityBarPoints(), 80.0f);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityPoint), 80) << "the bar changes nothing stored";
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 1);
}

// The bonus goes by the week the won day closes, whatever week the save holds.
TEST(KilledAfterWin, AWeekThatDoesNotFitTheDayMakesNoAbsurdBonus) {
  for (int storedWeek : {INT_MAX, -3}) {
    SCOPED_TRACE(storedWeek);
    TestGame game;
    SeedCareer(game, 8);
    game.save.SetInt(save_keys::kWeek, storedWeek);
    game.save.SetInt(save_keys::kCoinsCount, 1000);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    LaunchDay(game);
    game.PressKey(Key::Space);
    OnToTheInterlude(game, *c);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("Continue") != nullptr; }, 60.0));
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 1000 + 120 + 200) << "week 2's bonus";
  }
}

}  // namespace
}  // namespace sg
