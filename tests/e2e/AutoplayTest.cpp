// Whole days played by the built `seagull` with its autoplayer on the real content, headless, from a fresh
// save folder: day one is won, also by a clumsy beginner and from a save left in the middle of its
// tutorial; a first fall missed on purpose is retried inside the scene and then won;
// --mission forces the day's mission on a throwaway save. And the autoplayer meeting a mission it has no
// strategy for, on the beach with a key no mission has; and the harness stopping a run at its budget.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/Autoplayer.h"
#include "engine/services/SqliteSaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/engine/services/TempDir.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::SavedInt;
using test::TempDir;

// A save folder whose store holds only `key` = value, as a kill early in the first play leaves it.
void StoreOnly(const TempDir& dir, const std::string& key, int value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &handle), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
      "INSERT INTO save VALUES('" +
      key + "', " + std::to_string(value) + ");";
  EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
}

// The progression events of the analytics log whose names are exactly `names`, by status.
std::vector<std::string> Progressions(const TempDir& dir, const std::vector<std::string>& names) {
  std::vector<std::string> statuses;
  const std::string log = dir.Read("analytics.jsonl");
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    const nlohmann::json e = nlohmann::json::parse(log.substr(start, end - start), nullptr, false);
    if (e.is_object() && e.value("type", "") == "progression" && e["names"] == names) statuses.push_back(e["status"]);
  }
  return statuses;
}

const std::vector<std::string> kDayOne{"Day 1", "Week 1", "Beach Location"};

TEST(AutoplayTest, AFreshPlayerWinsDayOne) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--days 1 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won  coins 100  credibility level 2  attempt 1\n"), std::string::npos)
      << run.output;
  // The process ends without tearing its world down, but with the save store closed.
  EXPECT_FALSE(std::filesystem::exists(dir / "save.db-wal")) << "its journal was folded into save.db";
  EXPECT_EQ(SavedInt(dir.path, save_keys::kDay), 2);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kCoinsCount), 100);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kTuto), 1);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kRetry), 1);
  EXPECT_EQ(Progressions(dir, kDayOne), (std::vector<std::string>{"Start", "Complete"}));
}

// The harness's game-time budget: a run still playing at its end comes back at once, marked as stopped,
// with what it played; one that ends by itself inside it is not marked, and neither shows the timings line
// the budget is read from.
TEST(AutoplayTest, ARunStillPlayingAtItsBudgetComesBackMarkedAsStopped) {
  TempDir dir;
  const ProgramRun stopped = RunAutoplayedGame("--days 1 --save-dir " + dir.path, "", 5.0);
  EXPECT_TRUE(stopped.outOfBudget);
  EXPECT_EQ(stopped.exitCode, -1);
  EXPECT_NE(stopped.output.find("stopped at its budget of 5 s of game time"), std::string::npos) << stopped.output;
  EXPECT_EQ(stopped.output.find("day 1  "), std::string::npos) << "no day ends in 5 s: " << stopped.output;
  EXPECT_NEAR(stopped.gameSeconds, 5.0, 0.05);
  TempDir other;
  const ProgramRun ended = RunAutoplayedGame("--days 1 --save-dir " + other.path);
  EXPECT_FALSE(ended.outOfBudget);
  EXPECT_EQ(ended.exitCode, 0) << ended.output;
  EXPECT_GT(ended.gameSeconds, 5.0);
  for (const ProgramRun* run : {&stopped, &ended})
    EXPECT_EQ(run->output.find("seagull: timings"), std::string::npos) << run->output;
}

// Late taps and no steering at all: day one is won all the same, and its tutorial is then stored as done.
TEST(AutoplayTest, AClumsyBeginnerWinsDayOneFromAnyStoredTutorialStep) {
  for (int stored : {-1, 4, 5}) {
    SCOPED_TRACE("\"TutoPoop\" stored at " + std::to_string(stored));
    TempDir dir;
    if (stored >= 0) StoreOnly(dir, "TutoPoop", stored);
    const ProgramRun run = RunAutoplayedGame("--days 1 --autoplay-clumsy --save-dir " + dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("day 1  PoopGame  won"), std::string::npos) << run.output;
    EXPECT_EQ(Progressions(dir, kDayOne), (std::vector<std::string>{"Start", "Complete"})) << "at the first fall";
    EXPECT_EQ(SavedInt(dir.path, save_keys::kTutoPoop), 9);
  }
}

// After day one no help pulls the poop: the beginner finds the person from the landing ring and the
// marked person (or the edge arrow) alone, in each town, within three falls a day.
TEST(AutoplayTest, AClumsyBeginnerSteersThePoopHomeAfterDayOneInEveryTown) {
  for (int town : {0, 1, 2}) {
    TempDir dir;
    const ProgramRun run = RunAutoplayedGame("--mission PoopGame --autoplay-clumsy --days 3 --location " +
                                             std::to_string(town) + " --save-dir " + dir.path);
    ASSERT_EQ(run.exitCode, 0) << "town " << town << "\n" << run.output;
    for (int day : {2, 3}) {
      const std::regex line("day " + std::to_string(day) + "  PoopGame  won  .*  attempt ([0-9]+)\n");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(run.output, m, line)) << "town " << town << " day " << day << "\n" << run.output;
      EXPECT_LE(std::stoi(m[1]), 3) << "town " << town << " day " << day;
    }
  }
}

TEST(AutoplayTest, AMissedFallIsRetriedInPlaceThenWon) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--days 1 --autoplay-misses 1 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won"), std::string::npos) << run.output;
  // One start (no reload started the day again), the missed fall, then the win.
  EXPECT_EQ(Progressions(dir, kDayOne), (std::vector<std::string>{"Start", "Fail", "Complete"}));
  EXPECT_EQ(SavedInt(dir.path, save_keys::kDay), 2);
}

// The program turns the autoplayer's failure into exit 3 (app/App.cpp).
TEST(AutoplayTest, AMissionWithoutAStrategyStopsTheAutoplayer) {
  TestGame game;
  GameController* controller = LoadBeach(game, "FixtureGame");  // a new player: staged at once
  ASSERT_NE(controller, nullptr);
  Autoplayer autoplayer(game.engine, 1);
  game.engine.SetInputBackend(&autoplayer.Input());
  for (int frame = 0; frame < 600 && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
  }
  EXPECT_TRUE(controller->isPlaying) << "launched through the start button";
  EXPECT_EQ(autoplayer.Failure(),
            "the autoplayer cannot play \"FixtureGame\" (day 1): no strategy for that mission yet");
  EXPECT_FALSE(autoplayer.Done());
}

// A day that is lost at every attempt: retries and reloads are no progress, so after 600 s of play the
// autoplayer gives up (exit 3 in the program) with a line saying where it is stuck.
TEST(AutoplayTest, OnlyAWonDayCountsAsProgress) {
  TestGame game;
  GameController* controller = LoadBeach(game, "FixtureGame", "FixtureLosingMission");
  ASSERT_NE(controller, nullptr);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);  // its day lines
  ASSERT_TRUE(lines);
  Autoplayer autoplayer(game.engine, -1, 0, lines.get());
  game.engine.SetInputBackend(&autoplayer.Input());
  const int limit = 60 * 700;
  for (int frame = 0; frame < limit && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
  }
  const std::string& failure = autoplayer.Failure();
  EXPECT_NE(failure.find("won no day for 600 s of play: stuck on day 1 (FixtureGame)"), std::string::npos) << failure;
  EXPECT_NE(failure.find("lost attempts"), std::string::npos) << failure;
  EXPECT_GE(game.engine.time.time, 600.0);
  EXPECT_EQ(game.save.GetInt(save_keys::kDay), 1);
  int fails = 0;
  for (const AnalyticsRecorder::Event& e : game.analytics.events)
    fails += e.type == AnalyticsRecorder::Type::Progression && e.status == ProgressionStatus::Fail;
  EXPECT_GT(fails, 10) << "it kept retrying until then";
}

// Day 4 ends the week: the week page comes up after the day page, its button opens the night interlude,
// whose continue button takes the player on to day 5; the interlude pays the week's bonus once.
TEST(AutoplayTest, ACareerGoesOnPastTheEndOfAWeekThroughTheNightInterlude) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--mission PoopGame --days 5 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const size_t day4 = run.output.find("day 4  PoopGame  won  coins 420");
  const size_t night = run.output.find("night interlude  week 1  coins 520");
  const size_t day5 = run.output.find("day 5  PoopGame  won  coins 640");
  ASSERT_NE(day4, std::string::npos) << run.output;
  ASSERT_NE(night, std::string::npos) << "100 coins for week 1: " << run.output;
  ASSERT_NE(day5, std::string::npos) << run.output;
  EXPECT_LT(day4, night);
  EXPECT_LT(night, day5);
  EXPECT_EQ(run.output.find("night interlude", night + 1), std::string::npos) << "one interlude: " << run.output;
  EXPECT_EQ(SavedInt(dir.path, save_keys::kWeek), 2);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kCoinsCount), 640);
}

// Winning day 16 opens Egypt: the week page, the night interlude, then day 17 in Egypt (its own variant
// counter, its name in the Start event).
TEST(AutoplayTest, TheCareerGoesFromTheBeachThroughTheInterludeIntoEgypt) {
  TempDir dir;
  {
    SqliteSaveStore save(dir.path);
    for (const auto& [key, value] : {std::pair<SaveKey, int>{save_keys::kLevel, 16},
                                     {save_keys::kDay, 16},
                                     {save_keys::kWeek, 4},
                                     {save_keys::kCredibilityLevel, 3},
                                     {save_keys::kCredibilityTotalPoint, 150},
                                     {save_keys::kCoinsEarned, 100},
                                     {save_keys::kCredibilityEarned, 50},
                                     {save_keys::kTuto, 1},
                                     {save_keys::kTutoUIMenu, 1},
                                     {save_keys::kTutoPoop, 9},
                                     {save_keys::Design(0), 1},
                                     {save_keys::Seagull(0), 1},
                                     {save_keys::SceneUnlock(0), 1},
                                     {save_keys::kRetry, 1}})
      save.SetInt(key, value);
    save.Commit();
  }
  const ProgramRun run = RunAutoplayedGame("--mission PoopGame --days 2 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const size_t day16 = run.output.find("day 16  PoopGame  won");
  const size_t night = run.output.find("night interlude  week 4");
  const size_t day17 = run.output.find("day 17  PoopGame  won");
  ASSERT_NE(day16, std::string::npos) << run.output;
  ASSERT_NE(night, std::string::npos) << run.output;
  ASSERT_NE(day17, std::string::npos) << run.output;
  EXPECT_LT(day16, night);
  EXPECT_LT(night, day17);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kSceneSelect), 1);
  EXPECT_EQ(SavedInt(dir.path, save_keys::VariantCounter(1, "PoopGame")), 1) << "day 17 was played in Egypt";
}

TEST(AutoplayTest, MissionKeyPlaysThatMissionOnAnyDay) {
  TempDir dir;
  const ProgramRun first = RunAutoplayedGame("--mission PoopGame --days 1 --save-dir " + dir.path);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("day 1  PoopGame  won  coins 100  credibility level 2  attempt 1\n"), std::string::npos)
      << "a fresh folder starts a new career: " << first.output;
  // Day 2 is another mission in the career; the switch makes it the poop mission again.
  const ProgramRun second = RunAutoplayedGame("--mission PoopGame --days 1 --save-dir " + dir.path);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("day 2  PoopGame  won  coins 200"), std::string::npos) << second.output;
  EXPECT_EQ(SavedInt(dir.path, save_keys::kDay), 3);
  EXPECT_EQ(SavedInt(dir.path, save_keys::kCoinsCount), 200);
}

TEST(AutoplayTest, MissionKeyNeverTouchesThePlayersSave) {
  TempDir home;
  const std::string ownSave = home.path + "/seagull-days";
  const ProgramRun run = RunAutoplayedGame("--mission PoopGame --days 1", home.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const size_t at = run.output.find("throwaway save in ");
  ASSERT_NE(at, std::string::npos) << run.output;
  const std::string throwaway = run.output.substr(at + 18, run.output.find('\n', at) - at - 18);
  EXPECT_FALSE(std::filesystem::exists(throwaway)) << throwaway << " is removed at the end";
  EXPECT_FALSE(std::filesystem::exists(ownSave));
  const ProgramRun refused = RunAutoplayedGame("--mission PoopGame --days 1 --save-dir " + ownSave + "/", home.path);
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_FALSE(std::filesystem::exists(ownSave + "/save.db"));
}

TEST(AutoplayTest, AnUnknownMissionKeyExitsTwoNamingTheKeys) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--mission Poop --days 1 --save-dir " + dir.path);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("unknown mission \"Poop\" for --mission; the missions are PoopGame, StealGame,"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
}

}  // namespace
}  // namespace sg
