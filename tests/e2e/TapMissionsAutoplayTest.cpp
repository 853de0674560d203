// The tapping missions played by the built `seagull` with its autoplayer on the real beach, headless, each
// forced with --mission on a fresh save folder: the first attempt is lost on purpose (--autoplay-misses 1),
// so the fail screen, its retry and the reload run, and the same day is then won; the tutorial, seen in
// both attempts, is stored as done by the win.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

using test::TempDir;

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// Runs the game with these arguments (nothing listens on port 9, so the date check fails quietly).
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

struct Mission {
  const char* key;
  const char* tutoKey;
  int tutoDone;  // the stage the win stores
};

TEST(TapMissionsAutoplayTest, EachIsLostOnPurposeThenWonOnTheRetriedDay) {
  for (const Mission m : {Mission{"LoveGame", "TutoLove", 2}, Mission{"BananaGame", "TutoBanana", 2},
                          Mission{"FightGame", "TutoFight", 3}}) {
    SCOPED_TRACE(m.key);
    TempDir dir;
    const GameRun run = Seagull(std::string("--mission ") + m.key + " --days 2 --autoplay-misses 1 --save-dir " + dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lost = std::string("day 1  ") + m.key + "  lost  coins 0  credibility level 1\n";
    const std::string won = std::string("day 1  ") + m.key + "  won  coins 100  credibility level 2\n";
    const size_t at = run.output.find(lost);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(won, at), std::string::npos) << "the same day, won after the loss: " << run.output;
    EXPECT_EQ(SavedInt(dir / "save.db", "day"), 2);
    EXPECT_EQ(SavedInt(dir / "save.db", m.tutoKey), m.tutoDone);
  }
}

}  // namespace
}  // namespace sg
