// The menu's desktop habits on the content beach, through keys and taps: Esc closes the topmost panel or
// dialog and on the bare menu asks whether to quit; a tap outside a panel closes it, one inside does not;
// the quit dialog's buttons; and "Paused" while the app is paused.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/services/AppQuit.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/menus/UIManager.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Above every panel, and on no button of the menu.
constexpr Vec2 kOutside{540.0f, 1760.0f};

class MenuBackTest : public ::testing::Test {
 protected:
  // A returning player on the menu of the beach, with coins for the first upgrade.
  void SetUp() override {
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kTutoMenu, 1);
    game.save.SetInt(save_keys::kCoinsCount, 500);
    ASSERT_NE(LoadBeach(game), nullptr);
    game.RunFrames(2);
  }
  void TearDown() override { ClearAppQuitRequest(); }
  UIManager& Ui() { return *GameController::Of(game.engine)->GetComponent<UIManager>(); }
  void Back() {
    game.PressKey(Key::Back);
    game.ReleaseKey(Key::Back);
    game.RunFor(0.6);  // a close handler's half second
  }
  bool Shown(const char* name) { return game.Find(name) != nullptr; }
  void Open(const char* button) {
    ASSERT_TRUE(game.TapUi(button)) << button;
    game.RunFor(0.6);
  }

  TestGame game;
};

TEST_F(MenuBackTest, EscClosesTheTopmostPanelAndOnTheBareMenuAsksToQuit) {
  Open("ShopButton");
  ASSERT_TRUE(Ui().IsOpen(Ui().MenuUpgrade));
  game.TapUi(*Ui().MenuUpgrade->FindByPath("Grid/0"));
  game.RunFrames(2);
  ASSERT_TRUE(Ui().IsOpen(Ui().MenuConfirm));

  Back();
  EXPECT_FALSE(Ui().IsOpen(Ui().MenuConfirm)) << "the dialog first";
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(0)), 0) << "closing it buys nothing";
  EXPECT_TRUE(Ui().IsOpen(Ui().MenuUpgrade)) << "the shop stays";
  Back();
  EXPECT_FALSE(Ui().IsOpen(Ui().MenuUpgrade)) << "then the shop";
  EXPECT_FALSE(Shown("QuitDialog"));

  Back();
  ASSERT_TRUE(Shown("QuitDialog")) << "the bare menu asks";
  Back();
  EXPECT_FALSE(Shown("QuitDialog")) << "and Esc again is a no";
  Back();
  game.TapUi(*game.Find("QuitDialog")->FindByPath("Dialog/No"));
  EXPECT_FALSE(Shown("QuitDialog"));
  EXPECT_FALSE(AppQuitRequested());
  Back();
  game.TapUi(*game.Find("QuitDialog")->FindByPath("Dialog/Yes"));
  EXPECT_TRUE(AppQuitRequested()) << "the app's loop ends on it";
}

TEST_F(MenuBackTest, ATapOutsideAPanelClosesItAndOneInsideDoesNot) {
  struct Case {
    const char* button;
    Handle<SceneObject> UIManager::*panel;
  };
  const Case cases[] = {{"ShopButton", &UIManager::MenuUpgrade},
                        {"LooksButton", &UIManager::MenuDesign},
                        {"DailyButton", &UIManager::DailyReward},
                        {"LocationButton", &UIManager::Location}};
  for (const Case& c : cases) {
    Open(c.button);
    const Handle<SceneObject>& panel = Ui().*c.panel;
    ASSERT_TRUE(Ui().IsOpen(panel)) << c.button;
    SceneObject* inside = panel->FindChild("Window") ? panel->FindChild("Window") : panel.Get();
    game.Tap(game.ScreenPointOf(*inside->FindChild("Header")));
    game.RunFor(0.6);
    EXPECT_TRUE(Ui().IsOpen(panel)) << c.button << ": a tap on its header";
    game.Tap(kOutside);
    game.RunFor(0.6);
    EXPECT_FALSE(Ui().IsOpen(panel)) << c.button << ": a tap outside";
    EXPECT_FALSE(panel->ActiveInHierarchy()) << c.button;
  }
  EXPECT_FALSE(Shown("QuitDialog")) << "taps are not Esc";
}

// A mouse click can press and release within one frame: the button opens its panel on the release, and
// the press of that same frame is no tap outside it.
TEST_F(MenuBackTest, AClickWithinOneFrameOpensDailyAndPlacesForGood) {
  struct Case {
    const char* button;
    Handle<SceneObject> UIManager::*panel;
  };
  for (const Case& c : {Case{"DailyButton", &UIManager::DailyReward}, Case{"LocationButton", &UIManager::Location}}) {
    const Vec2 at = game.ScreenPointOf(*game.Find(c.button));
    game.input.PointerPress(at);
    game.input.PointerRelease();
    game.RunFrames(1);
    game.RunFor(0.6);
    EXPECT_TRUE(Ui().IsOpen(Ui().*c.panel)) << c.button;
    game.Tap(kOutside);
    game.RunFor(0.6);
    EXPECT_FALSE(Ui().IsOpen(Ui().*c.panel)) << c.button << ": a later tap outside still closes it";
  }
}

TEST_F(MenuBackTest, EscOnAStagedMissionAsksNothing) {
  ASSERT_TRUE(game.TapUi("StartButton"));
  ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine)->startPlaying; }, 3.0));
  Back();
  EXPECT_FALSE(Shown("QuitDialog"));
}

// Esc from every step of a day away from the bare menu leads to the menu: the mission staged at once by
// NEXT DAY (and the app opened again afterwards), the mission running, the fail screen and the win
// screen (the day then won and paid).
TEST(MenuBackToMenuTest, EscLeadsToTheMenuFromEveryStepOfADay) {
  enum class Step { Staged, Playing, Lost, Won };
  struct Case {
    const char* what;
    Step step;
    int dayAfter;
  };
  const Case cases[] = {{"staged by NEXT DAY", Step::Staged, 2},
                        {"while it runs", Step::Playing, 2},
                        {"on the fail screen", Step::Lost, 2},
                        {"on the win screen", Step::Won, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestGame game;
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    ASSERT_TRUE(c->startPlaying);
    if (k.step != Step::Staged) LaunchDay(game);
    if (k.step == Step::Lost) {
      game.PressKey(Key::Q);
      ASSERT_TRUE(game.RunUntil([&] { return c->fail; }, 5.0));
    } else if (k.step == Step::Won) {
      game.PressKey(Key::Space);
      ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 10.0));
    }
    game.RunFor(0.5);
    game.PressKey(Key::Back);
    game.ReleaseKey(Key::Back);
    ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != c; }, 3.0));
    GameController* menu = GameController::Of(game.engine);
    EXPECT_FALSE(menu->startPlaying) << "on the menu";
    EXPECT_EQ(menu->day, k.dayAfter);
    EXPECT_EQ(game.Find("QuitDialog"), nullptr);
  }
  // The app closed while NEXT DAY's mission stood staged, and opened again: the menu.
  TestGame game;
  SeedCareer(game, 2);
  game.save.SetInt(save_keys::kRetry, 1);
  ASSERT_TRUE(LoadBeach(game)->startPlaying);
  ASSERT_EQ(game.LoadScene("Boot"), "");
  ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != nullptr; }, 1.0));
  EXPECT_FALSE(GameController::Of(game.engine)->startPlaying);
}

TEST_F(MenuBackTest, PausedShowsUntilTheAppResumes) {
  EXPECT_FALSE(Shown("Paused"));
  game.engine.SetPaused(true);
  EXPECT_TRUE(Shown("Paused"));
  game.engine.SetPaused(false);
  EXPECT_FALSE(Shown("Paused"));
}

}  // namespace
}  // namespace sg
