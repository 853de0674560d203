// The launch missions are fair to a person, played by the built `seagull` headless in each town: a
// player who never touches the screen wins nothing and is offered RESTART, and a beginner who reads only
// the screen (the line as drawn, the people shown) wins every day of both layouts within three attempts.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::TempDir;

class LaunchMissionsFairTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  std::string Args(const char* mode, int days) {
    const auto& [key, location] = GetParam();
    return std::string(mode) + " --mission " + key + " --location " + std::to_string(location) + " --days " +
           std::to_string(days) + " --save-dir " + dir.path;
  }
  TempDir dir;
};

TEST_P(LaunchMissionsFairTest, IdleWinsNothingAndIsOfferedRestart) {
  const ProgramRun run = RunAutoplayedGame(Args("--autoplay-idle", 1));
  EXPECT_NE(run.output.find("RESTART shown"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(", 0 won)"), std::string::npos) << run.output;
}

TEST_P(LaunchMissionsFairTest, TheBeginnerWinsEachDayWithinThreeAttempts) {
  const ProgramRun run = RunAutoplayedGame(Args("--autoplay-clumsy", 3));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::regex won(R"(day (\d)  \w+  won .* attempt (\d+))");
  int days = 0;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), won), end; it != end; ++it) {
    ++days;
    EXPECT_LE(std::stoi((*it)[2]), 3) << (*it)[0];
  }
  EXPECT_EQ(days, 3) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Towns, LaunchMissionsFairTest,
                         ::testing::Combine(::testing::Values("ThrowPoopGame", "SavePeopleGame", "CanonGame"),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "In" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace sg
