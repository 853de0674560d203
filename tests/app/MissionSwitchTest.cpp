// --mission's switch on the scenes it loads: the key's entry of each scene's own list, the progress it
// keeps and the one it starts, a scene that lacks the key, and the save folders it will and will not use.
#include "app/MissionSwitch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/services/SaveDir.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// A controller whose list puts the keys in another order than the game's table, one container each.
constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"},
    {"type": "GameController", "fields": {"miniGames": ["FlyGame", "BoatGame", "PoopGame"],
                                          "Games": [{"ref": "Fly"}, {"ref": "Boat"}, {"ref": "Poop"}]}}]},
  {"name": "Fly", "active": false, "children": [{"name": "V", "active": false}]},
  {"name": "Boat", "active": false, "children": [{"name": "V", "active": false}]},
  {"name": "Poop", "active": false, "children": [{"name": "V", "active": false}]}]})";

// Loads `text` as the scene "Game" through the switch.
std::string LoadThrough(TestGame& game, const MissionSwitch& missionSwitch, const std::string& text) {
  // The inner loader ignores the scene's name and reads the given text. It holds its own copy of
  // that text because the engine keeps the loader after this function returns.
  game.engine.SetSceneLoader(missionSwitch.Wrap([&game, text](Engine& engine, const std::string&, Scene& into) {
    return game.library.LoadText(engine, text, "fixture", into);
  }));
  // Returns the load's error, empty on success, whether it came from the library or from the
  // switch around it.
  return game.engine.LoadSceneNow("Game");
}

TEST(MissionSwitchTest, TheKeyIsFoundInTheScenesOwnListOnAnyDay) {
  TestGame game;
  // The progress has to be in the store before the scene loads, as the controller takes its career
  // from there. Each value differs from a new career's, so a reset would show.
  game.save.SetInt(save_keys::kLevel, 7);
  game.save.SetInt(save_keys::kDay, 7);
  game.save.SetInt(save_keys::kWeek, 2);
  game.save.SetInt(save_keys::kCoinsCount, 340);
  game.save.SetInt(save_keys::kCredibilityLevel, 3);
  game.save.SetInt(save_keys::kCredibilityTotalPoint, 150);
  game.save.SetInt(save_keys::kTuto, 1);
  MissionSwitch missionSwitch("BoatGame");
  ASSERT_EQ(LoadThrough(game, missionSwitch, kScene), "");
  GameController* c = GameController::Of(game.engine);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->miniGame, "BoatGame");
  // An index into the scene's miniGames, where BoatGame comes second after FlyGame. Games runs
  // parallel to it, so the same index picks the Boat container.
  EXPECT_EQ(c->gameSelect, 1);
  EXPECT_TRUE(game.Find("Boat"));
  // The switch rewrites the career level only; the rest of the progress stands.
  EXPECT_EQ(game.save.GetInt(save_keys::kLevel), 1);
  EXPECT_EQ(c->day, 7);
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 340);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 3);
}

TEST(MissionSwitchTest, AFreshSaveStartsANewCareerFirst) {
  TestGame game;
  MissionSwitch missionSwitch("PoopGame");
  ASSERT_EQ(LoadThrough(game, missionSwitch, kScene), "");
  GameController* c = GameController::Of(game.engine);
  EXPECT_EQ(c->miniGame, "PoopGame");
  // PoopGame is the last of the three in the scene's list, yet the calendar still starts at day 1
  // of week 1.
  EXPECT_EQ(c->day, 1);
  EXPECT_EQ(c->week, 1);
  EXPECT_EQ(c->coinsEarned, 100);
  EXPECT_EQ(c->credbilityEarned, 50);
  EXPECT_EQ(c->credibilityLevel, 1);
  EXPECT_EQ(c->credibilityTotalPoint, 50);
  // The 100 coins above are only earned so far; the stored purse still reads 0.
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 0);
  EXPECT_TRUE(c->startPlaying) << "a new player's first day starts at once";
}

TEST(MissionSwitchTest, ASceneWithoutTheKeyFailsToLoadAndOneWithoutAControllerLoads) {
  TestGame game;
  // A real key of the game, which the command line accepts; only this scene's list lacks it.
  MissionSwitch missionSwitch("EscapeGame");
  EXPECT_EQ(LoadThrough(game, missionSwitch, kScene),
            "--mission EscapeGame: scene \"Game\" has no such mission in its controller's list");
  EXPECT_EQ(LoadThrough(game, missionSwitch, R"({"objects": [{"name": "Loader"}]})"), "");
  // The same store went through both loads, so this also shows that the failed one left no level
  // behind.
  EXPECT_FALSE(game.save.HasKey(save_keys::kLevel)) << "a scene without a career writes nothing";
}

TEST(MissionSwitchTest, PlaysOnATemporaryFolderUnlessGivenOneButNeverTheGamesOwn) {
  test::TempDir home;
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer from getenv. After this, the pointer
  // only tells whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", home.path.c_str(), 1);
  std::string temporary;
  {
    // The inner block ends the switch's life before the check that its folder is gone.
    MissionSwitch missionSwitch("PoopGame");
    std::string error;
    // An empty path means that no folder was given.
    temporary = missionSwitch.SaveDir("", error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_NE(temporary, DefaultSaveDir());
    EXPECT_EQ(missionSwitch.SaveDir(home / "other", error), home / "other");
    // Three spellings of one folder: as it is, with a slash at the end, and through "/./". A plain
    // comparison of strings would let the last two pass.
    for (const std::string& own : {DefaultSaveDir(), DefaultSaveDir() + "/", home.path + "/./seagull-days"}) {
      // Cleared so that a message from the spelling before cannot satisfy the search below.
      error.clear();
      EXPECT_EQ(missionSwitch.SaveDir(own, error), "") << own;
      EXPECT_NE(error.find("will not play in the game's own save folder"), std::string::npos) << own;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(temporary)) << "removed with the switch";
  // The environment is shared by the whole test process. A variable that was unset is unset again,
  // as an empty one is not the same thing.
  if (before)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace sg
