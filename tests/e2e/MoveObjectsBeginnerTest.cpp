// The beginner (late, a few pixels off, reading only the screen) plays the move-objects mission for three
// days in each town, so both layouts come up, the turning one on day 2: every day is won within three
// attempts. The turning layout once held the seagull for good beside a barrel that showed off its line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::TempDir;

class MoveObjectsBeginnerTest : public ::testing::TestWithParam<int> {};

TEST_P(MoveObjectsBeginnerTest, WinsEachDayOfBothLayoutsWithinThreeAttempts) {
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame("--autoplay-clumsy --mission MoveObjectsGame --location " +
                                           std::to_string(GetParam()) + " --days 3 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  static const std::regex won(R"(day (\d)  MoveObjectsGame  won  .*  attempt (\d+))");
  int day = 0;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), won), end; it != end; ++it) {
    EXPECT_EQ(std::stoi((*it)[1]), ++day) << run.output;
    EXPECT_LE(std::stoi((*it)[2]), 3) << run.output;
  }
  EXPECT_EQ(day, 3) << run.output;
}

INSTANTIATE_TEST_SUITE_P(EveryTown, MoveObjectsBeginnerTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "Beach" : info.param == 1 ? "Egypt" : "Night");
                         });

}  // namespace
}  // namespace sg
