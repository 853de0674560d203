// --record and --replay with the built game against files that are not what they should be: a replay reads
// only a regular recording file of sane size that holds frames, and refuses anything else with one line and
// exit 2 before the save folder is made; a recording that cannot be written whole (a full device, a
// file-size limit) ends the run with exit 4 and one line; a recording never replaces a file of the save
// folder, nor waits for a reader of a FIFO; a --mission recording is not replayed over a career.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::TempDir;

ProgramRun Seagull(const std::string& args, const std::string& env = "") {
  return test::RunCommand(env + std::string(SEAGULL_BIN_DIR) +
                          "/seagull --headless --date-url http://127.0.0.1:9/date " + args);
}

// The lines of `output` that contain `text`.
int LinesWith(const std::string& output, const std::string& text) {
  int count = 0;
  for (size_t at = 0; (at = output.find(text, at)) != std::string::npos; at += text.size()) ++count;
  return count;
}

TEST(RecordingFilesTest, AReplayOfNoRecordingFileIsOneLineAndExitTwoWithNothingWritten) {
  TempDir dir;
  ASSERT_EQ(Seagull("--frames 0 --record " + (dir / "none.rec") + " --save-dir " + (dir / "recorded")).exitCode, 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  dir.Write("sparse", "");
  ASSERT_EQ(truncate((dir / "sparse").c_str(), 1ll << 30), 0);
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {dir / "none.rec", "holds no frames"},  // what --frames 0 --record writes
      {"/dev/zero", "not a regular file"},
      {dir / "fifo", "not a regular file"},  // nobody writes to it: reading it would wait for ever
      {dir / "sparse", "too big"},           // a gigabyte of nothing, never read
      {dir.path, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // NOTE: the timeout turns a hang into a failure rather than a stuck suite.
    const ProgramRun replay = Seagull("--replay " + c.path + " --save-dir " + (dir / "save"), "timeout 20 ");
    EXPECT_EQ(replay.exitCode, 2) << replay.output;
    EXPECT_NE(replay.output.find(c.says), std::string::npos) << replay.output;
    EXPECT_EQ(std::count(replay.output.begin(), replay.output.end(), '\n'), 1) << replay.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "save")) << "nothing written";
  }
}

TEST(RecordingFilesTest, ARecordingThatCannotBeWrittenWholeIsExitFourWithOneLine) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string env, file;
  };
  // NOTE: 5000 frames make a recording of about 150 KB; a limit of 64 blocks (32 or 64 KB, as the shell
  // counts them) leaves the save store room, so that the one failure is the recording's.
  const Case cases[] = {
      {"a full device", "", "/dev/full"},
      {"a file-size limit", "ulimit -f 64; ", dir / "limited.rec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        Seagull("--frames 5000 --seed 3 --save-dir " + (dir / "save") + " --record " + c.file, c.env);
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_EQ(run.output.find("progress was not saved"), std::string::npos) << run.output;
    EXPECT_EQ(LinesWith(run.output, "recording"), 1) << run.output;
    EXPECT_NE(run.output.find("seagull: the recording " + c.file + " could not be written"), std::string::npos)
        << run.output;
  }
  EXPECT_EQ(Seagull("--replay " + (dir / "limited.rec") + " --save-dir " + (dir / "replayed")).exitCode, 2)
      << "what was written is refused";
}

TEST(RecordingFilesTest, ARecordingWhereItWouldReplaceASaveFolderFileOrCannotBeMadeIsRefused) {
  TempDir dir;
  const std::string save = dir / "save";
  ASSERT_EQ(Seagull("--frames 10 --save-dir " + save).exitCode, 0);
  dir.Write("save/settings.json", "{\"sound\": false}\n");
  ASSERT_EQ(link((save + "/save.db").c_str(), (dir / "hard-link").c_str()), 0);
  ASSERT_EQ(symlink((save + "/save.db").c_str(), (dir / "soft-link").c_str()), 0);
  const std::string store = dir.Read("save/save.db"), settings = dir.Read("save/settings.json");
  ASSERT_FALSE(store.empty());
  // NOTE: XDG_DATA_HOME makes dir/seagull-days the game's own folder, which guards also under --mission.
  std::filesystem::create_directory(dir / "seagull-days");
  dir.Write("seagull-days/save.db", store);
  const std::string own = "XDG_DATA_HOME=" + dir.path + " ";
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  constexpr const char* kReplaces = "would replace one of the save folder's own files";
  struct Case {
    std::string record, args, env;
    const char* says;
  };
  const Case cases[] = {
      {save + "/save.db", "--save-dir " + save, "", kReplaces},
      {dir / "save/../save/./save.db-wal", "--save-dir " + save, "", kReplaces},
      {save + "/analytics.jsonl", "--save-dir " + save, "", kReplaces},
      {save + "/settings.json", "--save-dir " + save, "", kReplaces},
      {dir / "hard-link", "--save-dir " + save, "", kReplaces},
      {dir / "soft-link", "--save-dir " + save, "", kReplaces},
      {dir / "seagull-days/save.db", "", own, kReplaces},
      {dir / "seagull-days/save.db", "--mission PoopGame", own, kReplaces},
      {dir / "fifo", "--save-dir " + save, "timeout 20 ", "a FIFO that nothing reads"},  // would wait for ever
      {dir.path, "--save-dir " + save, "", "cannot write the recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record + " " + c.args);
    const ProgramRun run = Seagull("--frames 10 " + c.args + " --record " + c.record, c.env);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  EXPECT_EQ(dir.Read("save/save.db"), store);
  EXPECT_EQ(dir.Read("save/settings.json"), settings);
  EXPECT_EQ(dir.Read("seagull-days/save.db"), store);
  EXPECT_EQ(Seagull("--frames 10 --save-dir " + save + " --record " + save + "/run.rec").exitCode, 0)
      << "a file of its own in the save folder is fine";
}

TEST(RecordingFilesTest, AMissionRecordingIsNotReplayedOverACareer) {
  TempDir dir;
  ASSERT_EQ(Seagull("--autoplay --seed 7 --days 2 --save-dir " + (dir / "career")).exitCode, 0);
  const int level = test::SavedInt(dir / "career", save_keys::kLevel);
  ASSERT_GT(level, 1) << "a --mission run stores level 1";
  ASSERT_EQ(
      Seagull("--mission PoopGame --frames 60 --save-dir " + (dir / "m") + " --record " + (dir / "m.rec")).exitCode, 0);
  const ProgramRun onCareer = Seagull("--replay " + (dir / "m.rec") + " --save-dir " + (dir / "career"));
  EXPECT_EQ(onCareer.exitCode, 2) << onCareer.output;
  EXPECT_EQ(LinesWith(onCareer.output, "seagull: the recording " + (dir / "m.rec") + " plays --mission PoopGame"), 1)
      << onCareer.output;
  EXPECT_EQ(test::SavedInt(dir / "career", save_keys::kLevel), level) << "the career kept its level";
  const ProgramRun onFresh = Seagull("--replay " + (dir / "m.rec") + " --save-dir " + (dir / "fresh"));
  EXPECT_EQ(onFresh.exitCode, 0) << onFresh.output;
}

}  // namespace
}  // namespace sg
