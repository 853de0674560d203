// The launch missions' tutorial (LaunchTutorialTest.h): shown from the start for 1.5 s in every play until
// one is won, stored as seen after the first, never again once a play has been won.
#include "tests/game/missions/aim_launch/LaunchTutorialTest.h"

#include "app/autoplay/StrategyKit.h"
#include "tests/support/TestGame.h"

namespace sg::launch_test {
namespace {

TEST_P(LaunchTutorialTest, TheTutorialShowsForTheFirstSecondAndAHalfOfEveryPlayUntilOneIsWon) {
  const LaunchTutorial& t = GetParam();
  struct Case {
    int stored;
    bool shows;
    int after;
  } cases[] = {
      {0, true, 1}, {1, true, 1}, {t.doneStage, false, t.doneStage}, {t.doneStage + 3, false, t.doneStage + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + std::string(t.tutoKey->Name()) + "\" stored at " + std::to_string(c.stored));
    TestGame game;
    ReturningPlayer(game, *t.tutoKey, c.stored);
    ASSERT_EQ(game.LoadInline(LaunchScene(t.layout())), "");
    Start(game);
    EXPECT_EQ(autoplay::Shown(game.Find("TutoAim")), c.shows);
    game.RunFor(1.4);
    EXPECT_EQ(autoplay::Shown(game.Find("TutoAim")), c.shows);
    game.RunFor(0.2);
    EXPECT_FALSE(autoplay::Shown(game.Find("TutoAim")));
    EXPECT_EQ(game.save.GetInt(*t.tutoKey), c.after);
  }
}

}  // namespace
}  // namespace sg::launch_test
