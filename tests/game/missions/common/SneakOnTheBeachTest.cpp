// The sneaking missions on the content beach, played by the autoplayer through input from the start
// button: every scene variant of each is won from every tutorial stage a save can hold (a stage left in
// the middle by a killed play included), and the win stores the tutorial done.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

struct Play {
  const char* key;
  int day;      // its day in the career
  int variant;  // "Scene0" + key
  const SaveKey* tuto;
  int stage;  // the tutorial stage stored before the play
  int done;   // the stage a win stores
};

void PrintTo(const Play& play, std::ostream* out) {
  *out << play.key << " variant " << play.variant << " from tutorial stage " << play.stage;
}

class SneakOnTheBeachTest : public ::testing::TestWithParam<Play> {};

TEST_P(SneakOnTheBeachTest, TheAutoplayerWinsThisVariantFromThisTutorialStage) {
  const Play& play = GetParam();
  TestGame game(11);
  SeedCareer(game, play.day);
  game.save.SetInt(save_keys::kRetry, 1);
  game.save.SetInt(*play.tuto, play.stage);
  game.save.SetInt(save_keys::VariantCounter(0, play.key), play.variant);
  GameController* controller = LoadBeach(game, "");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->miniGame, play.key);
  ASSERT_EQ(controller->kind, play.variant);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
  Autoplayer autoplayer(game.engine, -1, 0, lines.get());
  game.engine.SetInputBackend(&autoplayer.Input());
  for (int frame = 0; frame < 60 * 240 && !controller->gameFinish && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
  }
  EXPECT_TRUE(controller->win) << autoplayer.Failure() << " after " << game.engine.time.time << " s";
  EXPECT_EQ(game.save.GetInt(*play.tuto), play.done);
  EXPECT_EQ(game.engine.time.timeScale, 1.0f);
}

std::vector<Play> Plays() {
  std::vector<Play> plays;
  for (int variant : {0, 1})
    for (int stage : {0, 1, 2}) plays.push_back({"StealGame", 3, variant, &save_keys::kTutoSteal, stage, 2});
  for (int variant : {0, 1})
    for (int stage : {0, 1, 2, 3}) plays.push_back({"EscapeGame", 7, variant, &save_keys::kTutoEscape, stage, 3});
  for (int stage : {0, 1, 2}) plays.push_back({"DrinkGame", 11, 0, &save_keys::kTutoDrink, stage, 2});
  return plays;
}

INSTANTIATE_TEST_SUITE_P(Missions, SneakOnTheBeachTest, ::testing::ValuesIn(Plays()),
                         [](const ::testing::TestParamInfo<Play>& info) {
                           return std::string(info.param.key) + "Variant" + std::to_string(info.param.variant) +
                                  "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
}  // namespace sg
