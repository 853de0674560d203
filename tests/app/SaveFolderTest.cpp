// The save folder as real `seagull` processes share it: one game at a time (a second is refused, a killed
// one blocks nothing), and a read-only folder left by a killed game still plays its newest progress.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

extern char** environ;

namespace sg {
namespace {

const std::string kGame = std::string(SEAGULL_BIN_DIR) + "/seagull";

// A headless game without a frame count plays until it is stopped; its output goes nowhere.
pid_t StartEndlessGame(const std::string& saveDir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{kGame,        "--headless", "--seed", "7", "--date-url", "http://127.0.0.1:9/date",
                                "--save-dir", saveDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The store is opened after the folder is locked: once save.db is there, the game holds the folder.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(SaveFolder, ASecondGameIsRefusedAndAKilledOneBlocksNothing) {
  test::TempDir dir;
  const std::string saveDir = dir / "save";
  const pid_t first = StartEndlessGame(saveDir);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForFile(saveDir + "/save.db"));
  // Headless, and with a window (an offscreen one, as a screenshot draws).
  for (const std::string& mode :
       {std::string("--headless --frames 3"), "--screenshot " + dir / "shot.png" + " --frames 1"}) {
    const test::ProgramRun second = test::RunCommand(kGame + " " + mode + " --save-dir " + saveDir);
    EXPECT_EQ(second.exitCode, 2) << mode << ": " << second.output;
    EXPECT_EQ(second.output, "seagull: another game is using " + saveDir + "\n") << mode;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  ASSERT_EQ(kill(first, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first game was still playing";
  const test::ProgramRun next = test::RunCommand(kGame + " --headless --frames 3 --save-dir " + saveDir);
  EXPECT_EQ(next.exitCode, 0) << next.output;
}

// Leaves the change in save.db-wal only, as a game killed after its commit does.
void ChangeInJournalOnly(const std::string& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(handle, ("PRAGMA journal_mode=WAL;" + sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
}

// Read-only for the game: as root (whom modes do not stop) the game runs as "nobody" on a folder it does
// not own; otherwise the folder and its files lose their write bits.
std::string ReadOnlyRun(const std::string& saveDir, const std::string& dirAbove) {
  namespace fs = std::filesystem;
  const bool root = geteuid() == 0;
  for (const auto& entry : fs::directory_iterator(saveDir))
    fs::permissions(entry.path(), root ? fs::perms(0644) : fs::perms(0444));
  fs::permissions(saveDir, root ? fs::perms(0755) : fs::perms(0555));
  fs::permissions(dirAbove, fs::perms(0755));
  const std::string user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  return user + kGame;
}

// The journal read (day 2 pays its 100 on top of its coins), or, when it cannot be read (a FIFO, which
// must not hang the start either), the older coins with a line saying so. Nothing can be stored either way,
// and the run says so.
TEST(SaveFolder, AReadOnlyFolderAfterAKillPlaysTheNewestProgressOrSaysItCannot) {
  if (geteuid() == 0 && !std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv for root";
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable ? "a journal file" : "a FIFO for a journal");
    test::TempDir dir;
    const std::string saveDir = dir / "save";
    ASSERT_EQ(test::RunAutoplayedGame("--days 1 --save-dir " + saveDir).exitCode, 0);
    ASSERT_EQ(test::SavedInt(saveDir, save_keys::kCoinsCount), 100);
    ChangeInJournalOnly(saveDir + "/save.db", "UPDATE save SET value = 4321 WHERE key = 'coinsCount'");
    const std::string journal = saveDir + "/save.db-wal";
    ASSERT_GT(std::filesystem::file_size(journal), 0u);
    if (!readable) {
      std::filesystem::remove(journal);
      ASSERT_EQ(mkfifo(journal.c_str(), 0600), 0);
    }
    const std::string game = ReadOnlyRun(saveDir, dir.path);
    const test::ProgramRun run = test::RunCommand(game +
                                                  " --headless --autoplay --days 1 --seed 7 --date-url "
                                                  "http://127.0.0.1:9/date --save-dir " +
                                                  saveDir);
    EXPECT_NE(run.output.find(readable ? "won  coins 4421" : "won  coins 200"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the newest progress, in " + journal + ", cannot be read") != std::string::npos,
              !readable)
        << run.output;
    EXPECT_NE(run.output.find("cannot open " + saveDir + "/save.db for writing"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot create"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 4) << run.output;
  }
}

}  // namespace
}  // namespace sg
