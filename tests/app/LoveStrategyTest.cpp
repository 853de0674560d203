// The beginner of the love mission reads the lines for their tone, as a person would: every line the
// town's scenes deal must read the way it counts, or a beginner who never sees an icon answers rudely.
#include "app/autoplay/LoveStrategy.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_flow/GameController.h"
#include "game/missions/love/LoveGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

TEST(LoveStrategyTest, EveryLineOfEveryTownReadsAsTheKindItCountsAs) {
  for (const char* scene : {"Game", "Egypt", "NightGame"}) {
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    const auto* love = GameController::Of(game.engine)->GetComponent<LoveGame>();
    ASSERT_NE(love, nullptr) << scene;
    ASSERT_FALSE(love->GoodWordss.empty() || love->BadWordss.empty()) << scene;
    for (const std::string& line : love->GoodWordss)
      EXPECT_GT(LoveStrategy::ReadTone(line), 0) << scene << ": " << line;
    for (const std::string& line : love->BadWordss) EXPECT_LT(LoveStrategy::ReadTone(line), 0) << scene << ": " << line;
  }
}

TEST(LoveStrategyTest, WordsCountWholeAndLinesWithoutCuesReadNeutral) {
  struct Case {
    const char* line;
    int tone;
  } cases[] = {
      {"I'd cross the ocean\nfor you.", 1},      // a cue across the line break
      {"I only like you\nfor your fries.", -1},  // "for you" is not in "for your"
      {"Stopwatch.", 0},                         // "stop" only as a word
      {"The tide is out.", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LoveStrategy::ReadTone(c.line), c.tone) << c.line;
}

}  // namespace
}  // namespace sg
