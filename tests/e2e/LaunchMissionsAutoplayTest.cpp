// The launch missions played by the built `seagull` with its autoplayer on the real content, headless:
// each won on its own with --mission, and the career from a fresh save going on into them.
#include <gtest/gtest.h>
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

// No date service listens on port 9: the date check fails quietly.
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

TEST(LaunchMissionsAutoplayTest, EachIsWonOnItsOwn) {
  for (const char* key : {"ThrowPoopGame", "SavePeopleGame", "CanonGame"}) {
    TempDir dir;
    const GameRun run = Seagull(std::string("--mission ") + key + " --days 2 --save-dir " + dir.path);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("day 1  ") + key + "  won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(std::string("day 2  ") + key + "  won"), std::string::npos)
        << "its second variant: " << run.output;
  }
}

TEST(LaunchMissionsAutoplayTest, AFreshCareerGoesOnIntoTheThrowPoopDay) {
  TempDir dir;
  const GameRun run = Seagull("--days 2 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("day 2  ThrowPoopGame  won  coins 200"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sg
