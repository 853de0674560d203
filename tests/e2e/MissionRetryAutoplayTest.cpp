// The missions played by the built `seagull` with its autoplayer on the real beach, headless, each forced
// with --mission on a fresh save folder, one run a case. Where a mission can be lost its first attempt is
// thrown away on purpose (--autoplay-misses 1), so the fail screen, its retry ("FailRetry", which skips the
// preview) and the reload run, and the same day is then won; the others cannot be lost and win both days.
// The tutorial, seen in every attempt, is stored as done by the win. How each is lost: the crow chase by
// letting the crow fly its whole route (a minute of play), the flight by flying wide of its first ring, the
// boat ride by steering onto a bomb, the others as their strategies' misses say.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::RunAutoplayedGame;
using test::SavedInt;
using test::TempDir;

// Two days with one attempt thrown away take at most about 75 s of play (the crow chase); a mission that
// cannot end fails at this budget instead of the autoplayer's 600 s watchdog.
constexpr double kBudgetSeconds = 150.0;

struct Mission {
  const char* key;
  const SaveKey* tutoKey;
  int tutoDone;  // the stage the win stores
  bool losable = true;
};

void PrintTo(const Mission& m, std::ostream* out) { *out << m.key; }

class MissionRetryAutoplayTest : public ::testing::TestWithParam<Mission> {};

TEST_P(MissionRetryAutoplayTest, IsLostOnPurposeThenWonOnTheRetriedDayWhereItCanBeLost) {
  const Mission m = GetParam();
  TempDir dir;
  const ProgramRun run = RunAutoplayedGame(
      std::string("--mission ") + m.key + " --days 2 --autoplay-misses 1 --save-dir " + dir.path, "", kBudgetSeconds);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string lost = std::string("day 1  ") + m.key + "  lost  coins 0  credibility level 1  attempt 1\n";
  const std::string won = std::string("day 1  ") + m.key + "  won  coins 100  credibility level 2  attempt ";
  const size_t at = run.output.find(m.losable ? lost : won);
  ASSERT_NE(at, std::string::npos) << run.output;
  if (m.losable) {
    EXPECT_NE(run.output.find(won, at), std::string::npos) << "the same day, won after the loss: " << run.output;
  }
  EXPECT_EQ(SavedInt(dir.path, save_keys::kDay), m.losable ? 2 : 3);
  EXPECT_EQ(SavedInt(dir.path, *m.tutoKey), m.tutoDone);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, MissionRetryAutoplayTest,
    ::testing::Values(Mission{"LoveGame", &save_keys::kTutoLove, 2}, Mission{"BananaGame", &save_keys::kTutoBanana, 2},
                      Mission{"FightGame", &save_keys::kTutoFight, 3}, Mission{"StealGame", &save_keys::kTutoSteal, 2},
                      Mission{"EscapeGame", &save_keys::kTutoEscape, 3},
                      Mission{"DrinkGame", &save_keys::kTutoDrink, 2},
                      Mission{"ChaseCrowGame", &save_keys::kTutoChaseCrow, 2},
                      Mission{"FlyGame", &save_keys::kTutoFlight, 2}, Mission{"BoatGame", &save_keys::kTutoBoat, 2},
                      Mission{"GiveFoodGame", &save_keys::kTutoGiveFood, 3},
                      Mission{"MoveObjectsGame", &save_keys::kTutoMoveObjects, 3, false},
                      Mission{"SortItemsGame", &save_keys::kTutoSortItems, 2, false}),
    [](const ::testing::TestParamInfo<Mission>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace sg
