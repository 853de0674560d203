// The daily calendar through taps: which page and which box can be claimed, coins on most days, the two
// skins on days 3 and 6, and a claim only once.
#include "game/menus/DailyReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Three boxes: label (0), coin icon (1), picture (2), claim button (3) paying `coins`.
std::string Fixture(int coins) {
  // The box refs in this text point at objects that don't exist yet. The loop below adds them, and
  // the scene is read only after it has been dumped whole, so the names given there must match
  // Box0 to Box2.
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
      {"type": "GameController", "fields": {"CoinsCounter": {"ref": "Canvas/Coins"}}},
      {"type": "UIManager", "fields": {"DailyReward": {"ref": "Canvas/Daily"},
        "DailyAlert": {"ref": "Canvas/DailyBadge"}, "AccesoryAlert": {"ref": "Canvas/LooksBadge"}}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Coins", "position": [0, 900, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]},
      {"name": "DailyBadge", "active": false}, {"name": "LooksBadge", "active": false},
      {"name": "Daily", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}},
        {"type": "DailyReward", "fields": {"Day": [{"ref": "Canvas/Daily/Box0"}, {"ref": "Canvas/Daily/Box1"},
                                                   {"ref": "Canvas/Daily/Box2"}],
                                           "Seagull": ["skin_black", "skin_gold"], "PA": {"ref": "Canvas/Daily/PA"}}}],
       "children": [{"name": "PA", "children": [{"name": "Burst", "components": [
                      {"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false}}]}]}]}]}
  ]})");
  // Canvas is object 1 and the daily panel is its child 3, after Coins and the two badges. A new
  // object placed before either one shifts these indices.
  json& daily = scene["objects"][1]["children"][3]["children"];
  for (int i = 0; i < 3; ++i) {
    json box = json::parse(R"({"components": [{"type": "UiRect", "fields": {"size": [300, 400]}}], "children": [
        {"name": "Label", "components": [{"type": "Text"}]}, {"name": "Coin"},
        {"name": "Picture", "components": [{"type": "Image", "fields": {"sprite": "coin"}}]},
        {"name": "Claim", "position": [0, -150, 0], "components": [{"type": "UiRect", "fields": {"size": [250, 100]}},
          {"type": "Image"}, {"type": "Button", "fields": {"component": "DailyReward", "method": "OpenReward"}}]}]})");
    box["name"] = "Box" + std::to_string(i);
    // Centres fall at x = -340, 0 and 340. With boxes 300 wide, 40 units stay free between
    // neighbours, so a tap on one claim button can't land on another.
    box["position"] = {-340 + 340 * i, 0, 0};
    json& button = box["children"][3]["components"][2]["fields"];
    // The click goes to the panel, because the DailyReward component sits there and not on the
    // box. The amount travels as the button's own integer argument.
    button["target"] = {{"ref", "Canvas/Daily"}};
    button["intArgument"] = coins;
    // The box is copied into the scene here, so the edits made through `button` have to come
    // first.
    daily.push_back(box);
  }
  return scene.dump();
}

class DailyCalendar : public ::testing::Test {
 protected:
  // Saves are written before the scene loads so that its components start from them. Pulses are
  // cleared last, which leaves only those caused by a test's own taps. The assertion for a failed
  // load returns from this helper, not from the calling test.
  void Open(int calendarDay, int coins = 50) {
    game->save.SetInt(save_keys::kLevel, 2);
    game->save.SetInt(save_keys::kTuto, 1);
    game->save.SetInt(save_keys::kDailyReward, calendarDay);
    game->save.SetInt(save_keys::kCoinsCount, 300);
    ASSERT_EQ(game->LoadInline(Fixture(coins)), "");
    game->RunFrames(1);
    game->haptics.pulses.clear();
  }
  SceneObject* Box(int i) { return game->Find("Canvas")->FindByPath("Daily/Box" + std::to_string(i)); }
  // Reads the button's flag, not its visibility: a claimed button stays active in the scene.
  bool Claimable(int i) { return Box(i)->FindByPath("Claim")->GetComponent<Button>()->interactable; }
  std::string Label(int i) { return Box(i)->FindByPath("Label")->GetComponent<Text>()->text; }
  std::string Picture(int i) { return Box(i)->FindByPath("Picture")->GetComponent<Image>()->sprite; }

  // Held by pointer so that a test can swap in a new game for each case of a table. Pointers got
  // from Box() belong to the old game and die with it.
  std::unique_ptr<TestGame> game = std::make_unique<TestGame>();
};

// A page holds three days, and the claimable box is the day minus the first day shown. Day 6 is on
// the page starting at 4, so box 2. Day 0 gives -1 and day 10 gives 3, neither of them a box, so
// nothing can be claimed. The last page, starting at 7, stays up for later days such as 25.
TEST_F(DailyCalendar, ThePageAndTheClaimableBoxFollowTheDayReached) {
  struct Case {
    int day;
    int firstShown;
    int claimable;         // box index, -1 for none
    const char* picture2;  // the third box's picture
  };
  const Case cases[] = {
      {0, 1, -1, "skin_black"}, {1, 1, 0, "skin_black"}, {3, 1, 2, "skin_black"},
      {4, 4, 0, "skin_gold"},   {6, 4, 2, "skin_gold"},  {7, 7, 0, "coin"},
      {9, 7, 2, "coin"},        {10, 7, -1, "coin"},     {25, 7, -1, "coin"},
  };
  for (const Case& c : cases) {
    game = std::make_unique<TestGame>();
    Open(c.day);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Label(i), "Day " + std::to_string(c.firstShown + i)) << "day " << c.day;
      EXPECT_EQ(Claimable(i), i == c.claimable) << "day " << c.day << ", box " << i;
    }
    // The fixture gives each picture the sprite "coin", so on the first two pages the panel must
    // have replaced it, and on the third it must not have.
    EXPECT_EQ(Picture(2), c.picture2) << "day " << c.day;
    EXPECT_TRUE(game->log.Contains("CurrentDay : " + std::to_string(c.day)));
  }
}

TEST_F(DailyCalendar, AClaimedDayCannotBeClaimedAgain) {
  // Set before Open, which leaves the claim flags alone. Without it, day 2 would make box 1
  // claimable.
  game->save.SetInt(save_keys::DailyClaimed(2), 1);
  Open(2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Claimable(i)) << i;
}

TEST_F(DailyCalendar, DayTwoPaysTheButtonsCoins) {
  Open(2, 50);
  // Day 2 on the page starting at day 1 is box 1. The saved 300 coins plus the button's 50 give
  // the 350 expected below.
  game->TapUi(*Box(1)->FindByPath("Claim"));
  EXPECT_EQ(game->save.GetInt(save_keys::kCoinsCount), 350);
  EXPECT_EQ(game->Find("Canvas")->FindByPath("Coins")->GetComponent<Text>()->text, "350");
  EXPECT_EQ(game->save.GetInt(save_keys::DailyClaimed(2)), 1);
  const auto claims = game->analytics.DesignEvents("DailyClaim :50");
  ASSERT_EQ(claims.size(), 1u);
  // The amount is part of the event's name, so the event carries no separate value.
  EXPECT_FALSE(claims[0].value.has_value());
  EXPECT_EQ(game->haptics.pulses, std::vector<HapticPulse>{HapticPulse::Warning});
  EXPECT_TRUE(Box(1)->FindByPath("Claim")->ActiveSelf());
  EXPECT_FALSE(Claimable(1));
  EXPECT_TRUE(game->Find("Burst")->GetComponent<ParticleSystem>()->IsPlaying());
  // A second tap on the spent button pays nothing.
  game->TapUi(*Box(1)->FindByPath("Claim"));
  EXPECT_EQ(game->save.GetInt(save_keys::kCoinsCount), 350);
}

// Both days land in the last box of their page (3 - 1 and 6 - 4). The buttons still carry 50
// coins, so a balance left at 300 shows that the skin replaces the payment.
TEST_F(DailyCalendar, DaysThreeAndSixGiveTheSkinsInsteadOfCoins) {
  struct Case {
    int day;
    int box;
    SaveKey skinKey;
    const char* event;
  };
  for (const Case& c : {Case{3, 2, save_keys::Seagull(1), "BlackSeagullUnlock"},
                        Case{6, 2, save_keys::Seagull(2), "GoldSeagullUnlock"}}) {
    game = std::make_unique<TestGame>();
    Open(c.day);
    game->TapUi(*Box(c.box)->FindByPath("Claim"));
    EXPECT_EQ(game->save.GetInt(c.skinKey), 1) << c.day;
    EXPECT_EQ(game->save.GetInt(save_keys::kCoinsCount), 300) << c.day;
    EXPECT_EQ(game->save.GetInt(save_keys::DailyClaimed(c.day)), 1) << c.day;
    EXPECT_EQ(game->analytics.DesignEvents(c.event).size(), 1u) << c.day;
    EXPECT_TRUE(game->analytics.DesignEvents("DailyClaim :50").empty()) << c.day;
    EXPECT_EQ(game->save.GetInt(save_keys::kAccessoryAlert), 1) << c.day;
    // The badge starts inactive in the fixture, so finding it by name means it has been switched
    // on.
    EXPECT_TRUE(game->Find("LooksBadge")) << "the menu refresh shows the looks badge at once";
    EXPECT_FALSE(Claimable(c.box)) << c.day;
  }
}

}  // namespace
}  // namespace sg
