// The boat and the fly played by the player models in each town, by the built `seagull`: the idle player
// (start, then no touch) wins nothing and sees every attempt end, and the beginner (late, a few pixels
// off, going by the screen alone) wins within three attempts (a lost day is a day line of its own).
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

class SteeringFairnessAutoplayTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

std::string Args(const char* model, const char* key, int location, int days, const std::string& dir) {
  return std::string(model) + " --mission " + key + " --location " + std::to_string(location) + " --days " +
         std::to_string(days) + " --save-dir " + dir;
}

TEST_P(SteeringFairnessAutoplayTest, IdleWinsNothingAndTheBeginnerWinsWithinThreeAttempts) {
  const auto& [key, location] = GetParam();
  TempDir idleDir;
  const ProgramRun idle = RunAutoplayedGame(Args("--autoplay-idle", key, location, 1, idleDir.path));
  ASSERT_EQ(idle.exitCode, 0) << idle.output;
  EXPECT_EQ(idle.output.find("  won"), std::string::npos) << idle.output;
  EXPECT_TRUE(std::regex_search(idle.output, std::regex(std::string("idle  attempt 1  ") + key +
                                                        "  (lost|RESTART shown) after")))
      << idle.output;

  TempDir beginnerDir;
  const ProgramRun beginner = RunAutoplayedGame(Args("--autoplay-clumsy", key, location, 3, beginnerDir.path));
  ASSERT_EQ(beginner.exitCode, 0) << beginner.output;
  std::smatch won;
  ASSERT_TRUE(std::regex_search(beginner.output, won, std::regex(std::string(key) + "  won  .*attempt (\\d+)")))
      << beginner.output;
  EXPECT_LE(std::stoi(won[1]), 3) << beginner.output;
}

INSTANTIATE_TEST_SUITE_P(EveryTown, SteeringFairnessAutoplayTest,
                         ::testing::Combine(::testing::Values("BoatGame", "FlyGame"), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                           return std::string(std::get<0>(info.param)) + "In" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace sg
