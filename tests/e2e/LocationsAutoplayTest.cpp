// Every mission played by the built `seagull` with its autoplayer in Egypt and on the night beach,
// headless, each forced with --mission and the location chosen with --location on a fresh save folder: two
// days each, so both variants are played (six missions have one), and both are won.
// The variant counter of that location ("Scene" + location + key) and the location named in the analytics'
// Start events show where they were played.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>

#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::SavedInt;
using test::TempDir;

struct Mission {
  const char* key;
  int layouts;  // the variants drawn, so the counter the second win stores
};

void PrintTo(const Mission& m, std::ostream* out) { *out << m.key; }

constexpr Mission kMissions[] = {
    {"PoopGame", 1},     {"ThrowPoopGame", 2}, {"StealGame", 2},       {"ChaseCrowGame", 1},
    {"GiveFoodGame", 1}, {"FlyGame", 1},       {"EscapeGame", 2},      {"SavePeopleGame", 2},
    {"CanonGame", 2},    {"BoatGame", 1},      {"DrinkGame", 1},       {"LoveGame", 2},
    {"BananaGame", 2},   {"FightGame", 2},     {"MoveObjectsGame", 2}, {"SortItemsGame", 2}};

// One mission in one location (1 Egypt, 2 the night beach): a run of its own, so the runs go side by side.
class LocationsAutoplayTest : public ::testing::TestWithParam<std::tuple<int, Mission>> {};

TEST_P(LocationsAutoplayTest, TheMissionIsWonInTheLocation) {
  const auto& [location, m] = GetParam();
  const char* key = m.key;
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame(std::string("--mission ") + key + " --location " + std::to_string(location) +
                                           " --days 2 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* day : {"day 1  ", "day 2  "})
    EXPECT_NE(run.output.find(std::string(day) + key + "  won"), std::string::npos) << run.output;
  EXPECT_EQ(SavedInt(dir.path, save_keys::kSceneSelect), location);
  // With two layouts they are played in turn; with one it is played twice.
  EXPECT_EQ(SavedInt(dir.path, save_keys::VariantCounter(location, key)), m.layouts);
  EXPECT_EQ(SavedInt(dir.path, save_keys::VariantCounter(0, key)), -1) << "never on the beach";
  std::ifstream log(dir.path + "/analytics.jsonl");
  const std::string events((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(events.find(location == 1 ? "\"Egypt Location\"" : "\"NightGame Location\""), std::string::npos);
  EXPECT_EQ(events.find("\"Beach Location\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EgyptAndTheNightBeach, LocationsAutoplayTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kMissions)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Mission>>& info) {
                           return std::string(std::get<0>(info.param) == 1 ? "Egypt" : "Night") +
                                  std::get<1>(info.param).key;
                         });

}  // namespace
}  // namespace sg
