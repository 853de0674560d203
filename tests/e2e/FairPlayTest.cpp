// Every mission is fair to a person, in every town: the idle player (start, then no touch) wins nothing in
// 120 s and sees every attempt end, a loss or RESTART; the beginner (late, a few pixels off, reading only
// the screen) wins each of two days within three attempts; and the autoplayer wins both at once. Each case plays its
// row of the table in docs/FAIR_PLAY.md and checks that the table says what was played (the row as played is printed,
// to mend the table when a mission changes).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::TempDir;

const std::string kMissions[] = {"PoopGame",     "ThrowPoopGame", "StealGame",       "ChaseCrowGame",
                                 "GiveFoodGame", "FlyGame",       "EscapeGame",      "SavePeopleGame",
                                 "CanonGame",    "BoatGame",      "DrinkGame",       "LoveGame",
                                 "BananaGame",   "FightGame",     "MoveObjectsGame", "SortItemsGame"};
constexpr const char* kTowns[] = {"beach", "Egypt", "night beach"};
constexpr const char* kTestTowns[] = {"Beach", "Egypt", "Night"};

// A beginner's six days take up to about 1000 s of play (the feeding mission on the beach).
constexpr double kBeginnerBudgetSeconds = 1800.0;

ProgramRun Play(const std::string& player, const std::string& key, int town, const std::string& more,
                double budgetSeconds = test::kAutoplayBudgetSeconds) {
  TempDir dir;
  return RunAutoplayedGame(
      player + " --mission " + key + " --location " + std::to_string(town) + more + " --save-dir " + dir.path, "",
      budgetSeconds);
}

// The idle player's cell, from its summary line: how the first attempt ended, and how often in 120 s.
std::string IdleCell(const std::string& output, int& won, int& ended) {
  static const std::regex summary(
      R"(idle  \S+  \d+ s of play: (\d+) attempts ended \((\d+) lost, (\d+) RESTART shown, (\d+) won\))");
  static const std::regex first(R"(idle  attempt 1  \S+  ([A-Za-z ]+) after ([0-9.]+) s)");
  std::smatch s, f;
  if (!std::regex_search(output, s, summary)) return "no summary";
  ended = std::stoi(s[1]);
  won = std::stoi(s[4]);
  if (!std::regex_search(output, f, first)) return "no attempt ended";
  const int lost = std::stoi(s[2]);
  std::ostringstream cell;
  cell << f[1] << " after " << static_cast<int>(std::stod(f[2]) + 0.5) << " s";
  if (lost > 1) cell << ", " << lost << " losses in all";
  return cell.str();
}

// The attempts of the first two won days (0 for a day not won).
std::array<int, 2> WonAt(const std::string& output) {
  static const std::regex won(R"(day \d+  \S+  won  .*  attempt (\d+))");
  std::array<int, 2> at{0, 0};
  auto line = std::sregex_iterator(output.begin(), output.end(), won);
  for (int& a : at)
    if (line != std::sregex_iterator()) a = std::stoi((*line++)[1]);
  return at;
}

std::string WonCell(std::array<int, 2> at) {
  auto one = [](int a) { return a ? "attempt " + std::to_string(a) : std::string("not won"); };
  return one(at[0]) + ", then " + one(at[1]);
}

// The table's row for this mission and town, as written in docs/FAIR_PLAY.md; empty when it has none.
std::string TableRow(const std::string& key, const std::string& town) {
  std::ifstream doc("docs/FAIR_PLAY.md");
  const std::string head = "| " + key + " | " + town + " |";
  for (std::string line; std::getline(doc, line);)
    if (line.starts_with(head)) return line;
  return "";
}

class FairPlayTest : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(FairPlayTest, IdleWinsNothingTheBeginnerWinsWithinThreeAttemptsAsTheTableSays) {
  const auto& [key, town] = GetParam();
  const ProgramRun idle = Play("--autoplay-idle", key, town, "");
  // Two days: the first with the tutorial, the second without it and, where there are two, in the other layout.
  // Six finished days leave room for two lost days before each win of a mission retried by a reload.
  const ProgramRun beginner = Play("--autoplay-clumsy", key, town, " --days 6", kBeginnerBudgetSeconds);
  const ProgramRun expert = Play("", key, town, " --days 2");
  int idleWon = -1, idleEnded = 0;
  const std::string idleCell = IdleCell(idle.output, idleWon, idleEnded);
  const std::array<int, 2> beginnerAt = WonAt(beginner.output), expertAt = WonAt(expert.output);

  EXPECT_EQ(idleWon, 0) << "the idle player must win nothing:\n" << idle.output;
  EXPECT_GE(idleEnded, 1) << "an idle attempt must end (a loss, or RESTART shown):\n" << idle.output;
  for (int at : beginnerAt)
    EXPECT_TRUE(at >= 1 && at <= 3) << "the beginner must win each day within three attempts:\n" << beginner.output;
  EXPECT_EQ(expertAt, (std::array<int, 2>{1, 1})) << expert.output;

  const std::string played = "| " + std::string(key) + " | " + kTowns[town] + " | " + idleCell + " | " +
                             WonCell(beginnerAt) + " | " + WonCell(expertAt) + " |";
  std::printf("row: %s\n", played.c_str());
  EXPECT_EQ(TableRow(key, kTowns[town]), played) << "docs/FAIR_PLAY.md does not say what was played";
}

INSTANTIATE_TEST_SUITE_P(EveryMissionInEveryTown, FairPlayTest,
                         ::testing::Combine(::testing::ValuesIn(kMissions), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
                           return std::string(kTestTowns[std::get<1>(info.param)]) + std::get<0>(info.param);
                         });

}  // namespace
}  // namespace sg
