// The steal and the escape played by the built `seagull` as the two player models, in every town: the
// idle player (start, then no touch) wins nothing and each of its attempts ends (a loss, or RESTART on
// the screen), and the beginner who sees only the screen, with a late hand, wins within three attempts.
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

class SneakFairnessTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  ProgramRun Run(const std::string& mode, int days) {
    const auto& [key, town] = GetParam();
    return RunAutoplayedGame(mode + " --mission " + key + " --location " + std::to_string(town) +
                             " --days " + std::to_string(days) + " --save-dir " + dir_.path);
  }
  TempDir dir_;
};

TEST_P(SneakFairnessTest, TheIdlePlayerWinsNothingAndEveryAttemptEnds) {
  const ProgramRun run = Run("--autoplay-idle", 50);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(run.output, summary,
                                std::regex(R"((\d+) attempts ended \((\d+) lost, (\d+) RESTART shown, (\d+) won\), the last one running ([\d.]+) s)")))
      << run.output;
  EXPECT_GE(std::stoi(summary[1]), 1) << run.output;
  EXPECT_EQ(summary[4], "0") << run.output;
  EXPECT_LT(std::stod(summary[5]), 30.0) << "an attempt left alone runs on: " << run.output;
}

TEST_P(SneakFairnessTest, TheBeginnerWinsWithinThreeAttempts) {
  const ProgramRun run = Run("--autoplay-clumsy", 3);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch won;
  ASSERT_TRUE(std::regex_search(run.output, won, std::regex(R"(won .* attempt (\d+))"))) << run.output;
  EXPECT_LE(std::stoi(won[1]), 3) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Towns, SneakFairnessTest,
                         ::testing::Combine(::testing::Values("StealGame", "EscapeGame"), ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "InTown" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace sg
