// The menu's sound switch on the content beach, through taps: it silences the game, shows its picture and
// is remembered in settings.json; the next start (a new scene) shows what the file says.
#include <gtest/gtest.h>

#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "tests/engine/services/TempDir.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

class TogSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kTutoMenu, 1);
    game.engine.settings.file = dir / "settings.json";
    ASSERT_NE(LoadBeach(game), nullptr);
    game.RunFrames(2);
  }
  std::string Picture() {
    SceneObject* icon = game.Find("Sound");
    return icon && icon->GetComponent<Image>() ? icon->GetComponent<Image>()->sprite : "(no image)";
  }
  void Switch() {
    game.sound.effects.clear();
    ASSERT_TRUE(game.TapUi("Sound"));
    game.RunFrames(1);
  }

  test::TempDir dir;
  TestGame game;
};

TEST_F(TogSoundTest, TheSwitchSilencesTheGameAndIsRemembered) {
  EXPECT_EQ(Picture(), "sound_on");
  Switch();
  EXPECT_FALSE(game.sound.Enabled());
  EXPECT_TRUE(game.sound.effects.empty()) << "its own click is already silent";
  EXPECT_EQ(Picture(), "sound_off");
  EXPECT_FALSE(LoadSettings(dir.path).sound);
  ASSERT_TRUE(game.TapUi("ShopButton"));
  game.RunFrames(2);
  EXPECT_TRUE(game.sound.effects.empty()) << "no button clicks while off";

  Switch();
  EXPECT_TRUE(game.sound.Enabled());
  EXPECT_EQ(game.sound.effects, std::vector<std::string>{"Tap"});
  EXPECT_TRUE(LoadSettings(dir.path).sound);
}

TEST_F(TogSoundTest, ANewSceneShowsTheEnginesSwitch) {
  game.sound.SetEnabled(false);  // as the app sets it from a file that says "sound": false
  ASSERT_NE(LoadBeach(game), nullptr);
  game.RunFrames(2);
  EXPECT_EQ(Picture(), "sound_off");
}

}  // namespace
}  // namespace sg
