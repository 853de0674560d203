// The SQLite save store: the store contract (shared with the in-memory store), values surviving a reopen,
// the file's layout and modes, damaged files moved aside, write faults that keep the game going, and a
// writer killed with SIGKILL in the middle of its frames.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/services/MemorySaveStore.h"
#include "engine/services/SqliteSaveStore.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

using test::TempDir;

// The first column of every row of a query on the file, read with SQLite directly.
std::vector<std::string> Query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "NULL");
      }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

// Runs `sql` on the file, creating it when missing.
void Make(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string One(const std::string& path, const std::string& sql) {
  auto rows = Query(path, sql);
  return rows.size() == 1 ? rows[0] : "<" + std::to_string(rows.size()) + " rows>";
}

// Every key=value of the file, in key order.
std::string Contents(const std::string& path) {
  return One(path, "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM save ORDER BY key)");
}

unsigned Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// ------------------------------------------------------------------------------------------ the contract

template <class Store>
struct StoreMaker;
template <>
struct StoreMaker<MemorySaveStore> {
  std::unique_ptr<SaveStore> Make() { return std::make_unique<MemorySaveStore>(); }
};
template <>
struct StoreMaker<SqliteSaveStore> {
  TempDir dir;
  std::unique_ptr<SaveStore> Make() { return std::make_unique<SqliteSaveStore>(dir.path); }
};

template <class Store>
class SaveStoreContract : public ::testing::Test {
 protected:
  StoreMaker<Store> maker;
};
using StoreTypes = ::testing::Types<MemorySaveStore, SqliteSaveStore>;
TYPED_TEST_SUITE(SaveStoreContract, StoreTypes);

TYPED_TEST(SaveStoreContract, MissingKeysReadZeroAndRealsReadAsIntegersTowardZero) {
  auto store = this->maker.Make();
  store->SetInt(SaveKey{"coinsCount"}, 250);
  store->SetFloat(SaveKey{"volume"}, 0.75f);
  store->SetFloat(SaveKey{"level"}, -2.7f);
  store->SetFloat(SaveKey{"huge"}, 3.0e12f);
  EXPECT_EQ(store->GetInt(SaveKey{"coinsCount"}), 250);
  EXPECT_EQ(store->GetFloat(SaveKey{"volume"}), 0.75f);
  EXPECT_EQ(store->GetFloat(SaveKey{"coinsCount"}), 0.0f);
  EXPECT_EQ(store->GetInt(SaveKey{"volume"}), 0);
  EXPECT_EQ(store->GetInt(SaveKey{"level"}), -2);
  EXPECT_EQ(store->GetInt(SaveKey{"huge"}), INT_MAX);
  EXPECT_EQ(store->GetInt(SaveKey{"never"}), 0);
  EXPECT_EQ(store->GetFloat(SaveKey{"never"}), 0.0f);
  EXPECT_TRUE(store->HasKey(SaveKey{"coinsCount"}));
  EXPECT_FALSE(store->HasKey(SaveKey{"never"}));
  // A key written as the other type takes that type.
  store->SetFloat(SaveKey{"coinsCount"}, 2.5f);
  store->Commit();
  EXPECT_EQ(store->GetInt(SaveKey{"coinsCount"}), 2);
  EXPECT_EQ(store->GetFloat(SaveKey{"coinsCount"}), 2.5f);
}

// --------------------------------------------------------------------------------------------- the file

TEST(SqliteSaveStore, ValuesSurviveReopening) {
  TempDir dir;
  const std::vector<std::pair<std::string, int>> ints = {{"level", 1},
                                                         {"min", INT_MIN},
                                                         {"max", INT_MAX},
                                                         {"", 7},
                                                         {"'); DROP TABLE save; --", 3},
                                                         {"Scene0PoopGame", 2},
                                                         {"clé ünïcode", 5},
                                                         {std::string("nul\0key", 7), 9}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f}, {"huge", -3.0e38f}, {"tiny", 1.0e-45f}, {"zero", 0.0f}};
  {
    SqliteSaveStore store(dir.path);
    for (const auto& [key, value] : ints) store.SetInt(SaveKey(key), value);
    for (const auto& [key, value] : floats) store.SetFloat(SaveKey(key), value);
    store.Commit();
    store.SetInt(SaveKey{"written at quit"}, 11);  // the destructor commits what is pending
  }
  SqliteSaveStore store(dir.path);
  for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(SaveKey(key)), value) << key;
  for (const auto& [key, value] : floats) EXPECT_EQ(store.GetFloat(SaveKey(key)), value) << key;
  EXPECT_EQ(store.GetInt(SaveKey{"written at quit"}), 11);
  EXPECT_EQ(store.GetInt(SaveKey(std::string("nul", 3))), 0);
}

TEST(SqliteSaveStore, FileLayoutTypesAndModes) {
  TempDir dir;
  const std::string saveDir = dir / "nested/save";
  SqliteSaveStore store(saveDir);
  store.SetInt(SaveKey{"day"}, 3);
  store.SetFloat(SaveKey{"speed"}, 1.5f);
  store.Commit();
  const std::string db = saveDir + "/save.db";
  EXPECT_EQ(store.Path(), db);
  EXPECT_EQ(One(db, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(One(db, "SELECT sql FROM sqlite_master WHERE name = 'save'"),
            "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  EXPECT_EQ(One(db, "SELECT typeof(value) || ' ' || value FROM save WHERE key = 'day'"), "integer 3");
  EXPECT_EQ(One(db, "SELECT typeof(value) || ' ' || value FROM save WHERE key = 'speed'"), "real 1.5");
  EXPECT_EQ(Mode(dir / "nested"), 0700u);
  EXPECT_EQ(Mode(saveDir), 0700u);
  EXPECT_EQ(Mode(db), 0600u);
  EXPECT_EQ(Mode(db + "-wal"), 0600u);
}

// Writes since the last commit are visible at once but reach the file only at the commit, all together.
TEST(SqliteSaveStore, CommitWritesTheFramesChangesTogether) {
  TempDir dir;
  SqliteSaveStore store(dir.path);
  store.SetInt(SaveKey{"a"}, 1);
  store.SetInt(SaveKey{"b"}, 2);
  EXPECT_EQ(store.GetInt(SaveKey{"a"}), 1);
  EXPECT_EQ(One(store.Path(), "SELECT count(*) FROM save"), "0");
  store.Commit();
  EXPECT_EQ(Contents(store.Path()), "a=1,b=2");
  store.SetInt(SaveKey{"a"}, 1);  // unchanged: nothing to commit
  EXPECT_FALSE(store.HasPendingWrites());
}

TEST(SqliteSaveStore, EngineCommitsAtTheEndOfEveryFrame) {
  TempDir dir;
  SqliteSaveStore store(dir.path);
  Engine engine;
  engine.SetServices({.save = &store});
  engine.Save().SetInt(SaveKey{"day"}, 4);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(One(store.Path(), "SELECT value FROM save WHERE key = 'day'"), "4");
  engine.Save().SetInt(SaveKey{"day"}, 5);
  engine.SetPaused(true);
  EXPECT_EQ(One(store.Path(), "SELECT value FROM save WHERE key = 'day'"), "5");
}

// ------------------------------------------------------------------------------------------ bad files

struct DamageCase {
  const char* name;
  void (*damage)(const std::string& db);
};

void WriteGarbage(const std::string& db) {
  std::ofstream(db) << "this is not a database, it is a note about seagulls\n";
}

// A real store whose key index page (page 3) is overwritten: the table still reads, only the check fails.
void ScrambleIndexPage(const std::string& db) {
  {
    SqliteSaveStore store(std::filesystem::path(db).parent_path().string());
    for (int i = 0; i < 400; ++i) store.SetInt(SaveKey("key" + std::to_string(i)), i);
  }
  ASSERT_EQ(One(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_save_1'"), "3");
  std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(2 * 4096);
  const std::string junk(4096, '\x5a');
  file.write(junk.data(), junk.size());
}

TEST(SqliteSaveStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  for (DamageCase c :
       {DamageCase{"not a database", WriteGarbage}, DamageCase{"fails quick_check", ScrambleIndexPage}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string db = dir / "save.db";
    c.damage(db);
    const std::string damaged = dir.Read("save.db");
    LogCapture log;
    SqliteSaveStore store(dir.path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("is damaged")) << log.Lines()[0].text;
    EXPECT_EQ(store.GetInt(SaveKey{"key5"}), 0);
    store.SetInt(SaveKey{"level"}, 1);
    store.Commit();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(One(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(One(db, "SELECT count(*) FROM save"), "1");
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
      if (entry.path().filename().string().starts_with("save.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(std::filesystem::path(aside[0]).filename()), damaged);
  }
}

// A hand-edited file: what each odd value reads as, with one warning naming the key each.
TEST(SqliteSaveStore, OddValuesOfAHandEditedFileReadAsWellAsTheyCan) {
  struct Case {
    const char* key;
    const char* sql;  // the stored value, as SQL
    int asInt;
  };
  const Case cases[] = {
      {"level", "2.7", 2},
      {"day", "'2'", 2},
      {"week", "' 3.9 '", 3},
      {"coinsCount", "'lots'", 0},
      {"credibilityLevel", "x'01'", 0},
      {"credibilityTotalPoint", "9000000000", INT_MAX},
      {"design1", "-9000000000", INT_MIN},
      {"TutoPoop", "'-4'", -4},
  };
  TempDir dir;
  {
    SqliteSaveStore store(dir.path);
    store.SetInt(SaveKey{"made"}, 1);
  }
  for (const Case& c : cases)
    Query(dir / "save.db", "INSERT INTO save(key, value) VALUES('" + std::string(c.key) + "', " + c.sql + ")");
  LogCapture log;
  SqliteSaveStore store(dir.path);
  for (const Case& c : cases) {
    EXPECT_EQ(store.GetInt(SaveKey(c.key)), c.asInt) << c.key << " = " << c.sql;
    EXPECT_EQ(store.GetInt(SaveKey(c.key)), c.asInt) << c.key << " read again";
  }
  for (const Case& c : cases) {
    const auto said = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& l) {
      return l.text.find("\"" + std::string(c.key) + "\"") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << c.key;
  }
  EXPECT_EQ(store.GetInt(SaveKey{"made"}), 1);
}

// What stands at save.db (or beside it) and is not a store of ours is moved aside; the game starts a fresh
// store that saves, and nothing outside the folder is written.
TEST(SqliteSaveStore, WhatIsNotAStoreOfOursIsMovedAsideAndNeverWrittenThrough) {
  struct Case {
    const char* name;
    std::function<void(TempDir& dir, const std::string& outside)> make;
    const char* aside;  // the name prefix of what was moved aside
  };
  const Case cases[] = {
      {"a folder", [](TempDir& dir, const std::string&) { std::filesystem::create_directory(dir / "save.db"); },
       "save.db.corrupt-"},
      {"a link to another database",
       [](TempDir& dir, const std::string& outside) { std::filesystem::create_symlink(outside, dir / "save.db"); },
       "save.db.corrupt-"},
      {"a save table of another shape",
       [](TempDir& dir, const std::string&) {
         Make(dir / "save.db", "CREATE TABLE save(id INTEGER PRIMARY KEY, name TEXT)");
       },
       "save.db.corrupt-"},
      {"a journal that is a link",
       [](TempDir& dir, const std::string& outside) {
         std::filesystem::create_symlink(outside, dir / "save.db-journal");
       },
       "save.db-journal.link-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir, elsewhere;
    const std::string outside = elsewhere / "other.db";
    Make(outside, "CREATE TABLE other(x)");
    const std::string before = elsewhere.Read("other.db");
    c.make(dir, outside);
    LogCapture log;
    {
      SqliteSaveStore store(dir.path);
      EXPECT_TRUE(log.Contains("moved to")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
      store.SetInt(SaveKey{"level"}, 3);
      store.Commit();
      EXPECT_FALSE(store.HasPendingWrites());
    }
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "save.db"));
    EXPECT_EQ(Contents(dir / "save.db"), "level=3");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(elsewhere.Read("other.db"), before);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
      aside += entry.path().filename().string().starts_with(c.aside);
    EXPECT_EQ(aside, 1);
  }
}

// ------------------------------------------------------------------------------------------ write faults

// Commits fail while `blocked`; the game reads its values all along; one warning each way.
void ExpectRetriesUntilUnblocked(SqliteSaveStore& store, LogCapture& log, const std::function<void()>& unblock) {
  for (int frame = 0; frame < 5; ++frame) {
    store.SetInt(SaveKey{"frame"}, frame);
    store.Commit();
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt(SaveKey{"frame"}), frame);
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot write"));
  unblock();
  store.Commit();
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("is written again"));
  store.Commit();
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SqliteSaveStoreFaults, FolderThatCannotBeMadeKeepsTheGameInMemory) {
  TempDir dir;
  dir.Write("blocker", "a file where the save folder's parent should be");
  const std::string saveDir = dir / "blocker/save";
  LogCapture log;
  SqliteSaveStore store(saveDir);
  store.SetInt(SaveKey{"level"}, 2);
  ExpectRetriesUntilUnblocked(store, log, [&] { std::filesystem::remove(dir / "blocker"); });
  EXPECT_EQ(Contents(saveDir + "/save.db"), "frame=4,level=2");
}

// A folder SQLite cannot make its -shm file in (read-only): the saved values still load, and the first
// commit that works adds to them rather than replacing them.
TEST(SqliteSaveStoreFaults, UnopenableFileStillGivesItsValues) {
  TempDir dir;
  {
    SqliteSaveStore store(dir.path);
    store.SetInt(SaveKey{"coinsCount"}, 900);
  }
  std::filesystem::create_directory(dir / "save.db-shm");
  LogCapture log;
  SqliteSaveStore store(dir.path);
  EXPECT_EQ(store.GetInt(SaveKey{"coinsCount"}), 900);
  ExpectRetriesUntilUnblocked(store, log, [&] { std::filesystem::remove(dir / "save.db-shm"); });
  EXPECT_EQ(Contents(store.Path()), "coinsCount=900,frame=4");
}

// A full disk, modelled by a file size limit of 0: every write that would grow a file fails.
TEST(SqliteSaveStoreFaults, FullDiskRetriesEveryFrame) {
  TempDir dir;
  SqliteSaveStore store(dir.path);
  store.SetInt(SaveKey{"level"}, 1);
  store.Commit();
  LogCapture log;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  full.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &full);
  ExpectRetriesUntilUnblocked(store, log, [&] { setrlimit(RLIMIT_FSIZE, &saved); });
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Contents(store.Path()), "frame=4,level=1");
}

// ------------------------------------------------------------------------------------------ a killed writer

// The writer runs in a fresh process (this test program, run again on the helper test below), so nothing
// of this process's state (threads, sanitizer locks) is copied into it. Each frame writes "frame" = i,
// "double" = 2i, "half" = i / 2 and "slot" + (i mod 8) = i, commits, then reports i on the pipe.
constexpr const char* kWriterDir = "SEAGULL_SAVE_WRITER_DIR";
constexpr const char* kWriterFd = "SEAGULL_SAVE_WRITER_FD";

TEST(SqliteSaveStoreCrash, DISABLED_WriterChild) {
  const char* saveDir = std::getenv(kWriterDir);
  const char* fd = std::getenv(kWriterFd);
  if (!saveDir || !fd) GTEST_SKIP() << "helper of KilledWriterKeepsExactlyTheCommittedFrames";
  SqliteSaveStore store(saveDir);
  const int out = std::atoi(fd);
  for (int frame = 1;; ++frame) {
    store.SetInt(SaveKey{"frame"}, frame);
    store.SetInt(SaveKey{"double"}, 2 * frame);
    store.SetFloat(SaveKey{"half"}, frame * 0.5f);
    store.SetInt(SaveKey("slot" + std::to_string(frame % 8)), frame);
    store.Commit();
    if (store.HasPendingWrites() || write(out, &frame, sizeof frame) != sizeof frame) _exit(3);
  }
}

struct Writer {
  pid_t pid = -1;
  int reports = -1;  // read end of the pipe
};

Writer StartWriter(const std::string& saveDir) {
  char exe[4096] = {};
  if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
  int fds[2];
  if (pipe(fds) != 0) return {};
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Everything the child needs is made before fork: after it, only exec.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kWriterDir) + "=" + saveDir);
  env.push_back(std::string(kWriterFd) + "=" + std::to_string(fds[1]));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=SqliteSaveStoreCrash.DISABLED_WriterChild";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {exe, filter.data(), disabled.data(), nullptr};
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(devNull, STDOUT_FILENO);
    execve(exe, argv, envp.data());
    _exit(127);
  }
  close(devNull);
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads reported frames until `until` (or the end of the pipe); returns the last one, 0 if none.
int ReadReports(int fd, int until, std::string& pending) {
  int last = 0;
  char buffer[4096];
  while (last < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    const size_t whole = pending.size() / sizeof(int) * sizeof(int);
    if (whole > 0) std::memcpy(&last, pending.data() + whole - sizeof(int), sizeof(int));
    pending.erase(0, whole);
  }
  return last;
}

TEST(SqliteSaveStoreCrash, KilledWriterKeepsExactlyTheCommittedFrames) {
  for (int killAfter : {1, 40, 300}) {
    SCOPED_TRACE("killed after frame " + std::to_string(killAfter));
    TempDir dir;
    Writer writer = StartWriter(dir.path);
    ASSERT_GT(writer.pid, 0);
    std::string pending;
    const int seen = ReadReports(writer.reports, killAfter, pending);
    kill(writer.pid, SIGKILL);
    // Frames reported after the kill was sent, up to the child's death, still count as committed.
    const int reported = std::max(seen, ReadReports(writer.reports, INT_MAX, pending));
    close(writer.reports);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    ASSERT_GE(seen, killAfter) << "the writer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    const std::string db = dir / "save.db";
    EXPECT_EQ(One(db, "PRAGMA integrity_check"), "ok");
    SqliteSaveStore store(dir.path);
    // The frame being committed at the kill may have landed before its report was written.
    const int frame = store.GetInt(SaveKey{"frame"});
    EXPECT_TRUE(frame == reported || frame == reported + 1) << frame << " stored, " << reported << " reported";
    EXPECT_EQ(store.GetInt(SaveKey{"double"}), 2 * frame);
    EXPECT_EQ(store.GetFloat(SaveKey{"half"}), frame * 0.5f);
    for (int back = 0; back < 8 && frame - back >= 1; ++back)
      EXPECT_EQ(store.GetInt(SaveKey("slot" + std::to_string((frame - back) % 8))), frame - back);
  }
}

}  // namespace
}  // namespace sg
