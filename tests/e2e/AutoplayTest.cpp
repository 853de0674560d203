// Whole days played by the built `seagull` with its autoplayer on the real content, headless, from a fresh
// save folder: day one is won; a first fall missed on purpose is retried inside the scene and then won.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

using test::TempDir;

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// Runs the game with these arguments (no date service is listening on port 9: the date check fails quietly).
GameRun Seagull(const std::string& args) {
  const std::string command = std::string(SEAGULL_BIN_DIR) + "/seagull --headless --autoplay --seed 7 " +
                              "--date-url http://127.0.0.1:9/date " + args + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int SavedInt(const std::string& db, const std::string& key) {
  sqlite3* handle = nullptr;
  int value = -1;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(handle, "SELECT value FROM save WHERE key = ?", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
    sqlite3_finalize(q);
  }
  sqlite3_close(handle);
  return value;
}

// The progression events of the analytics log whose names are exactly `names`, by status.
std::vector<std::string> Progressions(const TempDir& dir, const std::vector<std::string>& names) {
  std::vector<std::string> statuses;
  const std::string log = dir.Read("analytics.jsonl");
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    const nlohmann::json e = nlohmann::json::parse(log.substr(start, end - start), nullptr, false);
    if (e.is_object() && e.value("type", "") == "progression" && e["names"] == names)
      statuses.push_back(e["status"]);
  }
  return statuses;
}

const std::vector<std::string> kDayOne{"Day 1", "Week 1", "Beach Location"};

TEST(AutoplayTest, AFreshPlayerWinsDayOne) {
  TempDir dir;
  const GameRun run = Seagull("--days 1 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won  coins 100  credibility level 2\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(SavedInt(dir / "save.db", "day"), 2);
  EXPECT_EQ(SavedInt(dir / "save.db", "coinsCount"), 100);
  EXPECT_EQ(SavedInt(dir / "save.db", "Tuto"), 1);
  EXPECT_EQ(SavedInt(dir / "save.db", "Retry"), 1);
  EXPECT_EQ(Progressions(dir, kDayOne), (std::vector<std::string>{"Start", "Complete"}));
}

TEST(AutoplayTest, AMissedFallIsRetriedInPlaceThenWon) {
  TempDir dir;
  const GameRun run = Seagull("--days 1 --autoplay-misses 1 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won"), std::string::npos) << run.output;
  // One start (no reload started the day again), the missed fall, then the win.
  EXPECT_EQ(Progressions(dir, kDayOne), (std::vector<std::string>{"Start", "Fail", "Complete"}));
  EXPECT_EQ(SavedInt(dir / "save.db", "day"), 2);
}

TEST(AutoplayTest, AMissionWithoutAStrategyEndsTheRunWithExitThree) {
  TempDir dir;
  ASSERT_EQ(Seagull("--days 1 --save-dir " + dir.path).exitCode, 0);
  const GameRun run = Seagull("--days 1 --save-dir " + dir.path);  // day 2 has no strategy yet
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("cannot play \"ThrowPoopGame\""), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sg
