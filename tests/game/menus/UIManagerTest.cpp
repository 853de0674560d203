// The main menu: the week sign, the badges, the panels' open and close, the praise popup and the
// vibration switch, on the beach scene and on a small panel fixture.
#include "game/menus/UIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/TextMesh.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Checks the menu manager in two settings: the beach scene with a seeded career, and
// kPanelFixture, which has only two buttons, a panel and a popup to copy. On the beach the save is
// filled before loading, one frame runs, and the tests read the sign, the badges and the vibration
// picture. Two of them then load the scene again to see that a change lasts. The fixture tests are
// about time: when a closed panel is hidden and when praise popups are gone.
TEST(UIManagerTest, TheSignShowsTheLastCompletedWeek) {
  for (const auto& [day, sign] : std::vector<std::pair<int, std::string>>{{2, ""}, {9, "Week 2"}}) {
    // A new game for each case, so nothing saved for day 2 reaches day 9.
    TestGame game;
    SeedCareer(game, day);
    ASSERT_NE(LoadBeach(game), nullptr);
    game.RunFrames(1);
    SceneObject* plaque = game.Find("Plaque");
    // Tests both directions: day 2 must have no plaque at all, not an empty one, and day 9 must
    // have one.
    EXPECT_EQ(plaque != nullptr, !sign.empty()) << day;
    if (plaque) EXPECT_EQ(plaque->Child(0)->GetComponent<TextMesh>()->text, sign);
  }
}

TEST(UIManagerTest, BadgesShowExactlyWhenTheirKeyIsOne) {
  TestGame game;
  SeedCareer(game, 3);
  game.save.SetInt(save_keys::kDailyAlert, 1);
  game.save.SetInt(save_keys::kAccessoryAlert, 0);
  // Two is not one: a badge shown for any value other than zero would fail here.
  game.save.SetInt(save_keys::kUpgradeAlert, 2);
  game.save.SetInt(save_keys::kLocationAlert, 1);
  GameController* c = LoadBeach(game);
  ASSERT_NE(c, nullptr);
  game.RunFrames(1);
  UIManager* ui = c->GetComponent<UIManager>();
  EXPECT_TRUE(ui->DailyAlert->ActiveSelf());
  EXPECT_FALSE(ui->AccesoryAlert->ActiveSelf());
  EXPECT_FALSE(ui->UpgradeAlert->ActiveSelf());
  EXPECT_TRUE(ui->LocationAlert->ActiveSelf());
  // Opening the daily calendar clears its badge, for good.
  game.TapUi("DailyButton");
  EXPECT_FALSE(ui->DailyAlert->ActiveSelf());
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyAlert), 0);
  ASSERT_EQ(game.LoadScene("Game"), "");
  game.RunFrames(1);
  // The manager is looked up again because ui belongs to the scene that was loaded before.
  EXPECT_FALSE(GameController::Of(game.engine)->GetComponent<UIManager>()->DailyAlert->ActiveSelf());
}

// The panel covers y from 450 to 750 and the buttons from -100 to 100, so the open panel never
// lies over a button the test has to tap. Panel and Perfect start inactive.
constexpr const char* kPanelFixture = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"},
    {"type": "UIManager", "fields": {"DailyReward": {"ref": "Canvas/Panel"}, "Perfect": {"ref": "Canvas/Perfect"},
                                     "words": ["Wow!", "Great!"]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "position": [-300, 0, 0], "components": [{"type": "UiRect", "fields": {"size": [200, 200]}},
      {"type": "Image"}, {"type": "Button", "fields": {"method": "OpenDaily"}}]},
    {"name": "Close", "position": [300, 0, 0], "components": [{"type": "UiRect", "fields": {"size": [200, 200]}},
      {"type": "Image"}, {"type": "Button", "fields": {"method": "CloseDaily"}}]},
    {"name": "Panel", "active": false, "position": [0, 600, 0], "components": [
      {"type": "UiRect", "fields": {"size": [300, 300]}},
      {"type": "AnimationController", "fields": {"states": [{"name": "OpenDaily", "length": 0.3},
                                                            {"name": "CloseDaily", "length": 0.3}]}}]},
    {"name": "Perfect", "active": false, "components": [{"type": "UiRect"}, {"type": "DestroyParticules"}],
     "children": [{"name": "Bubble", "children": [{"name": "Word", "components": [{"type": "Text"}]}]}]}]}
]})";

TEST(UIManagerTest, APanelReopenedWithinHalfASecondStillCloses) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(kPanelFixture), "");
  game.RunFrames(1);
  game.TapUi("Open");
  SceneObject* panel = game.Find("Panel");
  ASSERT_NE(panel, nullptr);
  game.TapUi("Close");
  game.RunFor(0.2);
  game.TapUi("Open");
  EXPECT_TRUE(panel->ActiveSelf());
  // Now 0.6 seconds have passed since the close but only 0.4 since the reopening. The half-second
  // wait that ends here is therefore the first close's, which the second tap on Open did not
  // cancel.
  game.RunFor(0.4);
  EXPECT_FALSE(panel->ActiveSelf()) << "the first close's wait still hides it";
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoMenu), 1);
}

TEST(UIManagerTest, PraisePopupsAreTiltedWordedAndGoAway) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(kPanelFixture), "");
  game.RunFrames(1);
  UIManager* ui = game.Find("Cam")->GetComponent<UIManager>();
  SceneObject* canvas = game.Find("Canvas");
  // The hidden original is counted too, so this is 4, and the copies take the places from 4 to 23.
  const int before = canvas->ChildCount();
  // Many copies, so that the limits below are tried on many tilts and words.
  for (int i = 0; i < 20; ++i) ui->SpawnPerfect();
  ASSERT_EQ(canvas->ChildCount(), before + 20);
  for (int i = before; i < canvas->ChildCount(); ++i) {
    SceneObject* popup = canvas->Child(i);
    EXPECT_TRUE(popup->ActiveSelf());
    float z = popup->transform.LocalEulerAngles().z;
    // Angles may come back as 0 to 360, so a tilt to the other side is made negative: 350 becomes
    // -10.
    if (z > 180.0f) z -= 360.0f;
    EXPECT_GE(z, -UIManager::kPraiseTilt - 1e-3f);
    EXPECT_LE(z, UIManager::kPraiseTilt + 1e-3f);
    // Tilts are whole degrees; the small margin is for float rounding.
    EXPECT_NEAR(z, std::round(z), 1e-3f);
    // The path is Bubble, then Word, as nested in the fixture.
    const std::string word = popup->Child(0)->Child(0)->GetComponent<Text>()->text;
    EXPECT_TRUE(word == "Wow!" || word == "Great!") << word;
  }
  // By now all copies must be gone while the original stays, which brings the count back to 4.
  game.RunFor(4.2);
  EXPECT_EQ(canvas->ChildCount(), before);
}

TEST(UIManagerTest, TheVibrationSwitchGoesRoundTrip) {
  TestGame game;
  SeedCareer(game, 3);
  ASSERT_NE(LoadBeach(game), nullptr);
  game.RunFrames(1);
  SceneObject* vib = game.Find("Vibration");
  ASSERT_NE(vib, nullptr);
  Image* picture = vib->GetComponent<Image>();
  EXPECT_EQ(picture->sprite, "vibration_on");
  EXPECT_TRUE(game.haptics.enabled);
  game.TapUi(*vib);
  // The key stores the off state, so 1 means no vibration and 0 means vibration.
  EXPECT_EQ(game.save.GetInt(save_keys::kVibrationOff), 1);
  EXPECT_FALSE(game.haptics.enabled);
  EXPECT_EQ(picture->sprite, "vibration_off");
  // Counted after switching off, so the one pulse expected next can only come from switching on
  // again.
  const size_t pulses = game.haptics.pulses.size();
  game.TapUi(*vib);
  EXPECT_EQ(game.save.GetInt(save_keys::kVibrationOff), 0);
  EXPECT_TRUE(game.haptics.enabled);
  EXPECT_EQ(picture->sprite, "vibration_on");
  ASSERT_EQ(game.haptics.pulses.size(), pulses + 1);
  EXPECT_EQ(game.haptics.pulses.back(), HapticPulse::Warning);
  // Off survives a reload.
  game.TapUi(*vib);
  ASSERT_EQ(game.LoadScene("Game"), "");
  game.RunFrames(1);
  EXPECT_FALSE(game.haptics.enabled);
}

}  // namespace
}  // namespace sg
