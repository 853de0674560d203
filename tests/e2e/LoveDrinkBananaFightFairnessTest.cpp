// The love, drink, banana and fight missions played by the two player models of the built `seagull`, in
// each town: the idle player (start, then no touch) never wins and never plays an attempt without end; the
// beginner (late, a few pixels off, deciding from the screen) wins within three attempts.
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

constexpr const char* kMissions[] = {"LoveGame", "DrinkGame", "BananaGame", "FightGame"};
constexpr const char* kTowns[] = {"Beach", "Egypt", "Night"};
constexpr double kLongestIdleAttempt = 60.0;  // seconds an attempt without a touch may run before it ends

class LoveDrinkBananaFightFairness : public ::testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  std::string Args(const char* model, int days) {
    const auto& [key, location] = GetParam();
    return std::string(model) + " --mission " + key + " --location " + std::to_string(location) + " --days " +
           std::to_string(days) + " --save-dir " + dir.path;
  }
  TempDir dir;
};

TEST_P(LoveDrinkBananaFightFairness, TheIdlePlayerNeverWinsAndEveryAttemptEnds) {
  const ProgramRun run = RunAutoplayedGame(Args("--autoplay-idle", 50));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch summary;
  const std::regex line(R"((\d+) attempts ended \(\d+ lost, \d+ RESTART shown, (\d+) won\), the last one running ([\d.]+) s)");
  ASSERT_TRUE(std::regex_search(run.output, summary, line)) << run.output;
  EXPECT_GE(std::stoi(summary[1]), 1) << run.output;
  EXPECT_EQ(std::stoi(summary[2]), 0) << run.output;
  EXPECT_LT(std::stod(summary[3]), kLongestIdleAttempt) << run.output;
}

TEST_P(LoveDrinkBananaFightFairness, TheBeginnerWinsWithinThreeAttempts) {
  const ProgramRun run = RunAutoplayedGame(Args("--autoplay-clumsy", 3));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch won;
  const std::regex line(std::string(R"(day \d+  )") + std::get<0>(GetParam()) + R"(  won .*attempt (\d+))");
  ASSERT_TRUE(std::regex_search(run.output, won, line)) << run.output;
  EXPECT_LE(std::stoi(won[1]), 3) << run.output;
}

INSTANTIATE_TEST_SUITE_P(EveryTown, LoveDrinkBananaFightFairness,
                         ::testing::Combine(::testing::ValuesIn(kMissions), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                           return std::string(std::get<0>(info.param)) + kTowns[std::get<1>(info.param)];
                         });

}  // namespace
}  // namespace sg
