// The launch missions played by the built `seagull` with its autoplayer on the real content, headless:
// each won on its own with --mission, and the career from a fresh save going on into them.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::TempDir;

TEST(LaunchMissionsAutoplayTest, EachIsWonOnItsOwn) {
  for (const char* key : {"ThrowPoopGame", "SavePeopleGame", "CanonGame"}) {
    TempDir dir;
    const ProgramRun run = RunAutoplayedGame(std::string("--mission ") + key + " --days 2 --save-dir " + dir.path);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("day 1  ") + key + "  won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(std::string("day 2  ") + key + "  won"), std::string::npos)
        << "its second variant: " << run.output;
  }
}

TEST(LaunchMissionsAutoplayTest, AFreshCareerGoesOnIntoTheThrowPoopDay) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--days 2 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("day 1  PoopGame  won"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("day 2  ThrowPoopGame  won  coins 200"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sg
