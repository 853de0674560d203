// The career against stored values no normal play writes: extreme numbers saturate at the int limits
// (under the sanitizers an overflow would stop the test), and a level of 0 or less is a damaged save, not a
// new player, so the rest of the progress stays. A day, a week or a variant counter that no career holds is
// repaired at the scene start, with one line: the week from the day, the day from the level, a negative
// counter to the first variant.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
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
      {"coins near the limit", [](SaveStore& s) { s.SetInt(save_keys::kCoinsCount, INT_MAX - 10); },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt(save_keys::kCoinsCount), INT_MAX); }},
      {"a day's pay at the limit",
       [](SaveStore& s) {
         s.SetInt(save_keys::kCoinsCount, 500);
         s.SetInt(save_keys::kCoinsEarned, INT_MAX);
       },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt(save_keys::kCoinsCount), INT_MAX); }},
      {"level at the limit", [](SaveStore& s) { s.SetInt(save_keys::kLevel, INT_MAX); },
       [](SaveStore& s) { EXPECT_EQ(s.GetInt(save_keys::kLevel), INT_MAX); }},
      {"day at the limit, its week with it",
       [](SaveStore& s) {
         s.SetInt(save_keys::kDay, INT_MAX);
         s.SetInt(save_keys::kWeek, career::WeekOfDay(INT_MAX));
       },
       [](SaveStore& s) {
         EXPECT_EQ(s.GetInt(save_keys::kDay), INT_MAX);
         EXPECT_EQ(s.GetInt(save_keys::kWeek), career::WeekOfDay(INT_MAX));
       }},
      {"credibility at the limit",
       [](SaveStore& s) {
         s.SetInt(save_keys::kCredibilityLevel, INT_MAX);
         s.SetInt(save_keys::kCredibilityPoint, 40);
         s.SetInt(save_keys::kCredibilityTotalPoint, INT_MAX - 10);
         s.SetInt(save_keys::kCredibilityEarned, INT_MAX);
       },
       [](SaveStore& s) {
         EXPECT_EQ(s.GetInt(save_keys::kCredibilityLevel), INT_MAX);
         EXPECT_EQ(s.GetInt(save_keys::kCredibilityTotalPoint), INT_MAX);
         EXPECT_GE(s.GetInt(save_keys::kCredibilityPoint), 0);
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
    game.save.SetInt(save_keys::kCoinsCount, 640);
    game.save.SetInt(save_keys::kLevel, stored);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->level, 7);
    EXPECT_EQ(game.save.GetInt(save_keys::kLevel), 7);
    EXPECT_EQ(game.save.GetInt(save_keys::kDay), 7);
    EXPECT_EQ(game.save.GetInt(save_keys::kWeek), 2);
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 640);
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 1);
    int said = 0;
    for (const LogCapture::Line& line : game.log.Lines())
      said += line.text.find("\"level\" is " + std::to_string(stored) + ",") != std::string::npos;
    EXPECT_EQ(said, 1);
  }
  // A save without any level is a new player's.
  TestGame fresh;
  GameController* c = LoadBeach(fresh);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(fresh.save.GetInt(save_keys::kLevel), 1);
  EXPECT_EQ(fresh.save.GetInt(save_keys::kDay), 1);
  EXPECT_FALSE(fresh.log.Contains("damaged"));
}

// How often the log says `words`.
int Said(TestGame& game, const std::string& words) {
  int said = 0;
  for (const LogCapture::Line& line : game.log.Lines()) said += line.text.find(words) != std::string::npos;
  return said;
}

TEST(CareerSave, AStartRepairsTheDayWeekAndVariantNoCareerHolds) {
  struct Case {
    const char* name;
    int level, day, week;
    int variant;                    // stored under "Scene0" + the day's key; kNone: never written
    int wantDay, wantWeek;          // as stored after the start
    int wantKind;                   // -2: any drawn variant
    std::vector<std::string> said;  // each logged once
  };
  constexpr int kNone = INT_MAX;
  const Case cases[] = {
      {"day 0 from the level", 7, 0, 2, kNone, 7, 2, 0, {"\"day\" is 0,"}},
      {"day INT_MIN from the level", 12, INT_MIN, 3, kNone, 12, 3, 0, {"\"day\" is -2147483648,"}},
      {"day and level both damaged", -4, -1, 1, kNone, 1, 1, 0, {"\"level\" is -4,", "\"day\" is -1,"}},
      {"week INT_MAX from the day", 6, 6, INT_MAX, kNone, 6, 2, 0, {"\"week\" is 2147483647,"}},
      {"week -3 from the day", 6, 6, -3, kNone, 6, 2, 0, {"\"week\" is -3,"}},
      {"week ahead of the day", 9, 9, 5, kNone, 9, 3, 0, {"\"week\" is 5,"}},
      {"variant counter -1", 16, 16, 4, -1, 16, 4, 0, {"\"Scene0SortItemsGame\" is -1,"}},
      {"variant counter INT_MIN", 12, 12, 3, INT_MIN, 12, 3, 0, {"\"Scene0LoveGame\" is -2147483648,"}},
      {"variant counter in order", 16, 16, 4, 1, 16, 4, 1, {}},
      {"variant counter past the variants draws", 16, 16, 4, 9, 16, 4, -2, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestGame game;
    SeedCareer(game, 1);
    game.save.SetInt(save_keys::kLevel, k.level);
    game.save.SetInt(save_keys::kDay, k.day);
    game.save.SetInt(save_keys::kWeek, k.week);
    const SaveKey counter = save_keys::VariantCounter(0, k.wantDay == 16 ? "SortItemsGame" : "LoveGame");
    if (k.variant != kNone) game.save.SetInt(counter, k.variant);
    GameController* c = LoadBeach(game, "");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(game.save.GetInt(save_keys::kDay), k.wantDay);
    EXPECT_EQ(game.save.GetInt(save_keys::kWeek), k.wantWeek);
    EXPECT_EQ(c->day, k.wantDay);
    EXPECT_EQ(c->week, k.wantWeek);
    EXPECT_EQ(c->miniGame, c->miniGames[(k.wantDay - 1) % c->miniGames.size()]);
    if (k.wantKind == -2) {
      EXPECT_GE(c->kind, 0);
    } else {
      EXPECT_EQ(c->kind, k.wantKind);
    }
    if (k.variant == kNone)
      EXPECT_FALSE(game.save.HasKey(counter)) << "an unwritten counter stays unwritten";
    else if (k.variant < 0)
      EXPECT_EQ(game.save.GetInt(counter), 0);
    else
      EXPECT_EQ(game.save.GetInt(counter), k.variant);
    for (const std::string& words : k.said) EXPECT_EQ(Said(game, words), 1) << words;
    EXPECT_EQ(Said(game, "damaged"), static_cast<int>(k.said.size()));
    EXPECT_EQ(game.engine.FatalError(), "");
  }
}

// The mission-of-day arithmetic at the int limits (under the sanitizers an overflow stops the test): a day
// below 1 is no entry of the list, the largest day still one of the cycle (of the game's sixteen, and of
// a list one longer or one shorter).
TEST(CareerSave, TheMissionOfAnExtremeDayIsNoEntryOrOneOfTheCycle) {
  struct Case {
    int day, entries, entry;
  };
  const Case cases[] = {{INT_MIN, 16, -1}, {-16, 16, -1},    {0, 16, -1}, {1, 16, 0},     {INT_MAX, 16, 14},
                        {INT_MAX, 17, 7},  {INT_MAX, 15, 6}, {0, 17, -1}, {INT_MAX, 1, 0}};
  for (const Case& k : cases)
    EXPECT_EQ(career::MissionIndexOfDay(k.day, k.entries), k.entry) << k.day << " of " << k.entries;
}

// The credibility and the day's pay as the start leaves them (a map of stored values over a day-3 career ->
// what is stored after the start), and a win on each: the bar fills and the win screen can be left.
TEST(CareerSave, AStartRepairsCredibilityAndPayNoCareerHolds) {
  using Values = std::vector<std::pair<SaveKey, int>>;
  struct Case {
    Values stored, want;
    int lines;
  };
  const Case cases[] = {
      {{{save_keys::kCredibilityPoint, INT_MIN}}, {{save_keys::kCredibilityPoint, 0}}, 1},
      {{{save_keys::kCredibilityPoint, -1}}, {{save_keys::kCredibilityPoint, 0}}, 1},
      {{{save_keys::kCredibilityLevel, 3}, {save_keys::kCredibilityTotalPoint, -5}},
       {{save_keys::kCredibilityTotalPoint, 150}},
       1},
      {{{save_keys::kCredibilityLevel, -5}, {save_keys::kCredibilityTotalPoint, 100}},
       {{save_keys::kCredibilityLevel, 2}},
       1},
      {{{save_keys::kCredibilityLevel, 0}, {save_keys::kCredibilityTotalPoint, 0}},
       {{save_keys::kCredibilityLevel, 1}, {save_keys::kCredibilityTotalPoint, 50}},
       2},
      {{{save_keys::kCoinsEarned, -100}, {save_keys::kCoinsCount, 30}},
       {{save_keys::kCoinsEarned, 100}, {save_keys::kCoinsCount, 30}},
       1},
      {{{save_keys::kCoinsCount, INT_MIN}}, {{save_keys::kCoinsCount, 0}}, 1},
      {{{save_keys::kCredibilityEarned, INT_MIN}}, {{save_keys::kCredibilityEarned, 50}}, 1},
      {{{save_keys::kCredibilityPoint, 20}, {save_keys::kCoinsEarned, 0}, {save_keys::kCredibilityEarned, 0}},
       {{save_keys::kCredibilityPoint, 20}, {save_keys::kCoinsEarned, 0}, {save_keys::kCredibilityEarned, 0}},
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.stored.begin()->first.Name()) + " " + std::to_string(k.stored.begin()->second));
    TestGame game;
    SeedCareer(game, 3);
    game.save.SetInt(save_keys::kRetry, 1);
    for (const auto& [key, value] : k.stored) game.save.SetInt(key, value);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    for (const auto& [key, value] : k.want) EXPECT_EQ(game.save.GetInt(key), value) << key.Name();
    EXPECT_EQ(Said(game, "damaged"), k.lines);
    const int coins = game.save.GetInt(save_keys::kCoinsCount);
    LaunchDay(game);
    game.PressKey(Key::Space);
    game.ReleaseKey(Key::Space);
    ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 10.0)) << "the bar fills";
    EXPECT_GE(game.save.GetInt(save_keys::kCoinsCount), coins) << "a win takes no coins";
    EXPECT_GE(game.save.GetInt(save_keys::kCredibilityPoint), 0);
    EXPECT_GE(game.save.GetInt(save_keys::kCredibilityLevel), 1);
  }
}

// The week's bonus at the night interlude is 100 coins a completed week: a week out of step with the day
// paid INT_MAX coins, or took 300 away, before the start set it from the day.
TEST(CareerSave, TheInterludePaysTheWeekOfTheDayWhateverWeekWasStored) {
  for (int stored : {INT_MAX, -3, 0}) {
    SCOPED_TRACE(stored);
    TestGame game;
    SeedCareer(game, 8);
    game.save.SetInt(save_keys::kWeek, stored);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    LaunchDay(game);
    game.PressKey(Key::Space);
    game.ReleaseKey(Key::Space);
    ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 10.0));
    const int paid = game.save.GetInt(save_keys::kCoinsCount);
    EXPECT_EQ(paid, 120) << "day 8's pay with the week's raise";
    game.TapUi("Next");
    game.RunFrames(2);
    game.TapUi("Continue");
    ASSERT_TRUE(game.RunUntil([&] { return game.ActiveScene().name == career::kNightInterludeScene; }, 3.0));
    ASSERT_TRUE(game.RunUntil([&] { return game.save.GetInt(save_keys::kCoinsCount) != paid; }, 60.0));
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), paid + 200) << "two weeks done";
    EXPECT_EQ(game.save.GetInt(save_keys::kWeek), 3);
  }
}

// A day whose variant counter holds a value no win stores, played on the beach by the autoplayer through
// input: it stages the first variant's world and is won, and the win stores the next variant. A counter
// of -1 took child -1 of the sort-items layouts (a crash) and left the love and banana missions without
// their partner or tree.
TEST(CareerSave, ADayWithANegativeVariantCounterStagesAWorldAndIsWon) {
  struct Play {
    const char* key;
    int day;
    int stored;
  };
  for (const Play& play : {Play{"SortItemsGame", 16, -1}, Play{"LoveGame", 12, INT_MIN}, Play{"BananaGame", 13, -1},
                           Play{"ThrowPoopGame", 2, INT_MIN}}) {
    SCOPED_TRACE(play.key);
    TestGame game(7);
    SeedCareer(game, play.day);
    game.save.SetInt(save_keys::kRetry, 1);
    game.save.SetInt(save_keys::VariantCounter(0, play.key), play.stored);
    GameController* c = LoadBeach(game, "");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->miniGame, play.key);
    EXPECT_EQ(c->kind, 0);
    const int entry = play.day - 1;
    ASSERT_NE(c->Games[entry]->Child(0), nullptr);
    EXPECT_TRUE(c->Games[entry]->Child(0)->ActiveSelf()) << "the first variant's world is staged";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
    Autoplayer autoplayer(game.engine, -1, 0, lines.get());
    game.engine.SetInputBackend(&autoplayer.Input());
    for (int frame = 0; frame < 60 * 120 && !c->win && autoplayer.Failure().empty(); ++frame) {
      autoplayer.BeforeFrame();
      game.RunFrames(1);
    }
    EXPECT_TRUE(c->win) << autoplayer.Failure() << " after " << game.engine.time.time << " s";
    EXPECT_EQ(game.save.GetInt(save_keys::VariantCounter(0, play.key)), 1);
    EXPECT_EQ(game.engine.FatalError(), "");
  }
}

}  // namespace
}  // namespace sg
