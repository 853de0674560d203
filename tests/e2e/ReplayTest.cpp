// --record and --replay with the built game: an autoplayed day recorded, then replayed on a fresh save
// folder, ends with the same store, key by key and type by type, and the same analytics lines; a
// recording that is truncated, damaged or no recording at all is refused with one line and exit 2 before
// anything is written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::TempDir;

// Every key of <dir>/save.db with its SQLite type and value, as text.
std::map<std::string, std::string> StoreRows(const TempDir& dir) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, typeof(value) || ' ' || quote(value) FROM save", -1, &query, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(query) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return rows;
}

ProgramRun Seagull(const std::string& args) {
  return test::RunCommand(std::string(SEAGULL_BIN_DIR) + "/seagull --headless " + args);
}

class ReplayTest : public ::testing::Test {
 protected:
  // Day one autoplayed and recorded (once for the whole suite: it is the slow part).
  static void SetUpTestSuite() {
    recorded_ = new TempDir;
    run_ = new ProgramRun(Seagull("--autoplay --days 1 --seed 11 --date-url http://127.0.0.1:9/date --save-dir " +
                                  recorded_->path + " --record " + (*recorded_ / "day.rec")));
  }
  static void TearDownTestSuite() {
    delete recorded_;
    delete run_;
  }
  static std::string Recording() { return *recorded_ / "day.rec"; }

  static TempDir* recorded_;
  static ProgramRun* run_;
};

TempDir* ReplayTest::recorded_ = nullptr;
ProgramRun* ReplayTest::run_ = nullptr;

// Replays `recording` on a fresh folder and compares the store and the analytics with `recordedDir`'s.
void ExpectSameRun(const TempDir& recordedDir, const std::string& recording) {
  const std::map<std::string, std::string> recorded = StoreRows(recordedDir);
  TempDir fresh;
  const ProgramRun replay = Seagull("--replay " + recording + " --save-dir " + fresh.path);
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(replay.output.find("gone another way"), std::string::npos) << replay.output;
  const std::map<std::string, std::string> replayed = StoreRows(fresh);
  for (const auto& [key, value] : recorded) {
    auto it = replayed.find(key);
    EXPECT_TRUE(it != replayed.end() && it->second == value)
        << key << ": recorded " << value << ", replayed " << (it == replayed.end() ? "(missing)" : it->second);
  }
  EXPECT_EQ(replayed.size(), recorded.size());
  EXPECT_EQ(fresh.Read("analytics.jsonl"), recordedDir.Read("analytics.jsonl"));
}

TEST_F(ReplayTest, AReplayOnAFreshFolderEndsWithTheRecordedStoreAndAnalytics) {
  ASSERT_EQ(run_->exitCode, 0) << run_->output;
  const std::map<std::string, std::string> recorded = StoreRows(*recorded_);
  ASSERT_GT(recorded.count("day"), 0u);
  ASSERT_EQ(recorded.at("day"), "integer 2") << "day one was won";
  ExpectSameRun(*recorded_, Recording());
}

// The fight's crow strikes at random moments, and --mission is part of what the recording holds.
TEST_F(ReplayTest, AMissionOfChanceReplaysTheSame) {
  TempDir dir;
  const ProgramRun run = Seagull(
      "--autoplay --mission FightGame --days 1 --seed 5 --date-url http://127.0.0.1:9/date "
      "--save-dir " +
      dir.path + " --record " + (dir / "fight.rec"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectSameRun(dir, dir / "fight.rec");
}

TEST_F(ReplayTest, ABrokenRecordingIsOneLineAndExitTwoWithNothingWritten) {
  ASSERT_EQ(run_->exitCode, 0) << run_->output;
  const std::string good = TempDir::ReadPath(Recording());
  const size_t middle = good.find("\nframe ", good.size() / 2) + 1;
  std::string flipped = good;
  flipped[good.find(' ', middle) + 3] ^= 1;  // one bit of one frame's input
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"cut in the middle", good.substr(0, good.size() / 2), "truncated"},
      {"without its end line", good.substr(0, good.rfind("end ")), "truncated"},
      {"one bit changed", flipped, "damaged"},
      {"a frame line made nonsense", good.substr(0, middle) + "frame x\n" + good.substr(middle), "line "},
      {"something else", "{\"not\": \"a recording\"}\nend\n", "not a recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("broken.rec", c.text);
    const ProgramRun replay = Seagull("--replay " + (dir / "broken.rec") + " --save-dir " + (dir / "save"));
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.output.find(c.says), std::string::npos) << replay.output;
    EXPECT_EQ(std::count(replay.output.begin(), replay.output.end(), '\n'), 1) << replay.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "save")) << "nothing written";
  }
  const ProgramRun missing = Seagull("--replay /nonexistent/day.rec");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("/nonexistent/day.rec"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace sg
