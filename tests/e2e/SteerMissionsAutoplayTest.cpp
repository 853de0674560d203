// The steering missions (crow chase, fly, boat) played by the built `seagull` with its autoplayer on the
// real beach, headless, each forced with --mission on a fresh save folder: the first attempt is lost on
// purpose (--autoplay-misses 1), so the fail screen, its retry and the reload run, and the same day is
// then won; the tutorial, seen in both attempts, is stored as done by the win. The crow chase is lost by
// letting the crow fly its whole route (a minute of play), the flight by flying wide of its first ring,
// the boat ride by steering onto a bomb.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
  const char* tutoKey;
  int tutoDone;  // the stage the win stores
};

TEST(SteerMissionsAutoplayTest, EachIsLostOnPurposeThenWonOnTheRetriedDay) {
  for (const Mission m : {Mission{"ChaseCrowGame", "TutoChaseCrow", 2}, Mission{"FlyGame", "TutoFlight", 2},
                          Mission{"BoatGame", "TutoBoat", 2}}) {
    SCOPED_TRACE(m.key);
    TempDir dir;
    const ProgramRun run = RunAutoplayedGame(std::string("--mission ") + m.key + " --days 2 --autoplay-misses 1 --save-dir " + dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lost = std::string("day 1  ") + m.key + "  lost  coins 0  credibility level 1\n";
    const std::string won = std::string("day 1  ") + m.key + "  won  coins 100  credibility level 2\n";
    const size_t at = run.output.find(lost);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(won, at), std::string::npos) << "the same day, won after the loss: " << run.output;
    EXPECT_EQ(SavedInt(dir.path, "day"), 2);
    EXPECT_EQ(SavedInt(dir.path, m.tutoKey), m.tutoDone);
  }
}

}  // namespace
}  // namespace sg
