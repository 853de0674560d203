// The upgrade shop through taps: prices by number and level need, the level lock, a refused purchase,
// the confirmation dialog and what a purchase pays, records and refreshes.
#include "game/menus/UpgradeScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/menus/UIManager.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Drives a generated upgrade shop with taps and checks the save, the texts, the shown objects and
// the recorded events. A list of ShopButton values goes through Fixture, which builds the scene's
// JSON with one ButtonJson per entry; Open writes the save first and then loads that scene. TapBuy
// presses a shop button, and the tests answer the dialog through its Yes or No button. The last
// test leaves this scene aside, buys in the town scenes and projects the benches onto the screen.
struct ShopButton {
  int number;
  int levelNeed;
  std::string name = "";  // empty: the number
  std::string Name() const { return name.empty() ? std::to_string(number) : name; }
};

// A shop button as the panels build it: the price tag (child 0, holding the price text), the lock overlay
// (child 1, whose child 0 is the badge and its child 1 the "lvl N" text) and a "NoCoins" shake.
json ButtonJson(const ShopButton& b, int slot) {
  // The order of the components matters: Fixture fills in the Button's target by index 2 and the
  // UpgradeScript's fields by index 4, so a component inserted before them would shift both.
  json button = json::parse(R"({"tag": "UpgradeButton", "components": [
      {"type": "UiRect", "fields": {"size": [200, 150]}}, {"type": "Image"},
      {"type": "Button", "fields": {"component": "UpgradeScript", "method": "Buy"}},
      {"type": "AnimationController", "fields": {"states": [{"name": "Idle"}, {"name": "NoCoins", "length": 0.3}]}},
      {"type": "UpgradeScript"}],
    "children": [
      {"name": "Tag", "children": [{"name": "Price", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
      {"name": "Lock", "components": [{"type": "UiRect", "fields": {"size": [200, 150]}},
                                      {"type": "Image", "fields": {"raycastTarget": false}}],
       "children": [{"name": "Badge", "children": [{"name": "Icon"},
                                                   {"name": "Text", "components": [{"type": "Text"}]}]},
                    {"name": "Owned", "active": false}]}]})");
  button["name"] = b.Name();
  // Four buttons to a row, 240 apart across and 200 down, which leaves gaps of 40 and 50 around a
  // 200 by 150 button, so a tap on one cannot land on its neighbour. Slot 5, for example, is
  // column 1 of row 1, at (-120, 300).
  button["position"] = {-360 + 240 * (slot % 4), 500 - 200 * (slot / 4), 0};
  return button;
}

// Parses the fixed part of the scene, then adds the world objects and the shop buttons to it. The
// dialog starts hidden, and the BuyPA particles neither play on awake nor loop, so a test that
// finds either of them on knows that a tap caused it.
std::string Fixture(const std::vector<ShopButton>& buttons) {
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera Rig", "components": [{"type": "SmoothFollow"}], "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "GameController", "fields": {"CoinsCounter": {"ref": "Canvas/Coins"}}},
        {"type": "UIManager", "fields": {
          "MenuUpgrade": {"ref": "Canvas/Shop"}, "MenuConfirm": {"ref": "Canvas/Confirm"},
          "RevenuePerDay": {"ref": "Canvas/Confirm/Revenue"}, "totalRevenue": {"ref": "Canvas/Shop/Income"},
          "BuyPA": {"ref": "BuyPA"}}}]}]},
    {"name": "CamUpgrade"}, {"name": "CamPos"},
    {"name": "BuyPA", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false}}]},
    {"name": "Town"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Coins", "position": [0, 900, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]},
      {"name": "Shop", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}}], "children": [
        {"name": "Income", "position": [0, 800, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
      {"name": "Confirm", "active": false, "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}},
        {"type": "AnimationController", "fields": {"states": [{"name": "Idle"}, {"name": "ConfirmationMenu"}]}}],
       "children": [
        {"name": "Dialog", "children": [
          {"name": "Header", "children": [{"name": "Title", "components": [{"type": "Text"}]}]},
          {"name": "Price", "children": [{"name": "Value", "components": [{"type": "Text"}]}]}]},
        {"name": "Revenue", "position": [0, 300, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]},
        {"name": "Yes", "position": [-200, -300, 0], "components": [{"type": "UiRect", "fields": {"size": [300, 150]}},
          {"type": "Image"}, {"type": "Button", "fields": {"method": "Buy", "boolArgument": true}}]},
        {"name": "No", "position": [200, -300, 0], "components": [{"type": "UiRect", "fields": {"size": [300, 150]}},
          {"type": "Image"}, {"type": "Button", "fields": {"method": "Buy", "boolArgument": false}}]}]}]}
  ]})");
  // These references go by position in the JSON above, so reordering the objects there means
  // changing the indices here. They stay valid through the loops below because the arrays that
  // hold their targets do not grow.
  json& camera = scene["objects"][0]["children"][0]["components"];
  json& town = scene["objects"][4];
  json& shop = scene["objects"][5]["children"][1]["children"];
  int slot = 0;
  int highest = 0;
  for (const ShopButton& b : buttons) highest = std::max(highest, b.number);
  // Items is looked up by upgrade number, so numbers the shop skips need an entry too: buttons 3
  // and 5 give Item0 to Item5. They start inactive, so an active one has been bought.
  for (int i = 0; i <= highest; ++i) {
    town["children"].push_back({{"name", "Item" + std::to_string(i)}, {"active", false}});
    camera[2]["fields"]["Items"].push_back({{"ref", "Town/Item" + std::to_string(i)}});
  }
  for (const ShopButton& b : buttons) {
    json button = ButtonJson(b, slot++);
    const std::string path = "Canvas/Shop/" + b.Name();
    button["components"][2]["fields"]["target"] = {{"ref", path}};
    button["components"][4]["fields"] = {
        {"levelNeed", b.levelNeed}, {"Lock", {{"ref", path + "/Lock"}}}, {"Price", {{"ref", path + "/Tag/Price"}}}};
    shop.push_back(button);
  }
  return scene.dump();
}

class UpgradeShop : public ::testing::Test {
 protected:
  // A player at credibility level `level` with `coins`, past the first run, on the menu.
  void Open(const std::vector<ShopButton>& buttons, int level, int coins) {
    // The save is written before the scene loads, so that the components find these values when
    // they start.
    game.save.SetInt(save_keys::kLevel, 3);
    game.save.SetInt(save_keys::kTuto, 1);
    game.save.SetInt(save_keys::kCredibilityLevel, level);
    game.save.SetInt(save_keys::kCoinsCount, coins);
    game.save.SetInt(save_keys::kCoinsEarned, 100);
    ASSERT_EQ(game.LoadInline(Fixture(buttons)), "");
    game.RunFrames(1);
  }
  SceneObject* Shop() { return game.Find("Canvas")->FindByPath("Shop"); }
  // The helpers below use the result unchecked, so the number must be one passed to Open without a
  // name of its own.
  SceneObject* ButtonObject(int n) { return ButtonObject(std::to_string(n)); }
  SceneObject* ButtonObject(const std::string& name) { return Shop()->FindByPath(name); }
  UpgradeScript& Upgrade(int n) { return *ButtonObject(n)->GetComponent<UpgradeScript>(); }
  bool Interactable(int n) { return ButtonObject(n)->GetComponent<Button>()->interactable; }
  bool LockShown(int n) { return ButtonObject(n)->FindByPath("Lock")->ActiveSelf(); }
  std::string LockText(int n) { return ButtonObject(n)->FindByPath("Lock/Badge/Text")->GetComponent<Text>()->text; }
  std::string TextOf(const char* path) { return game.Find("Canvas")->FindByPath(path)->GetComponent<Text>()->text; }
  SceneObject* Item(int n) { return game.Find("Town")->FindByPath("Item" + std::to_string(n)); }
  // Taps the button and lets the dialog open.
  void TapBuy(int n) {
    game.TapUi(*ButtonObject(n));
    game.RunFrames(2);
  }

  TestGame game;
};

TEST_F(UpgradeShop, PricesFollowTheNumberAndTheLevelNeed) {
  Open({{0, 2}, {1, 3}, {3, 4}, {7, 8}}, 10, 0);
  struct Case {
    int number, price, revenue;
  };
  // In these rows the price is number x need x 200 for 3 and 7 (3 x 4 x 200 = 2400) but only x 100
  // for 1 (1 x 3 x 100 = 300), and the revenue is ten times the need. Number 0 fits neither: the
  // product would be 0, and its revenue is 50 where ten times the need gives 20.
  for (const Case& c : {Case{0, 200, 50}, Case{1, 300, 30}, Case{3, 2400, 40}, Case{7, 11200, 80}}) {
    EXPECT_EQ(Upgrade(c.number).price, c.price) << c.number;
    EXPECT_EQ(Upgrade(c.number).revenue, c.revenue) << c.number;
    EXPECT_EQ(ButtonObject(c.number)->FindByPath("Tag/Price")->GetComponent<Text>()->text, std::to_string(c.price));
  }
}

TEST_F(UpgradeShop, TheLevelNeedIsTheFirstLevelThatUnlocks) {
  // The needs lie just below, at and just above level 4. With 100000 coins, money is not what
  // stops the third button.
  Open({{1, 3}, {2, 4}, {3, 5}}, 4, 100000);
  EXPECT_TRUE(Interactable(1));
  EXPECT_FALSE(LockShown(1));
  EXPECT_TRUE(Interactable(2)) << "level 4 exactly unlocks a need of 4";
  EXPECT_FALSE(LockShown(2));
  EXPECT_FALSE(Interactable(3));
  EXPECT_TRUE(LockShown(3));
  EXPECT_EQ(LockText(3), "lvl 5");
  // A locked button cannot be bought by tapping it.
  TapBuy(3);
  EXPECT_FALSE(game.Find("Canvas")->FindByPath("Confirm")->ActiveSelf());
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(3)), 0);
}

TEST_F(UpgradeShop, ShortOfCoinsThePressIsRefused) {
  // One coin less than the 2400 that number 3 costs at a need of 4, and a level that meets the
  // need, so only the money can refuse the press.
  Open({{3, 4}}, 4, 2399);
  game.haptics.pulses.clear();
  TapBuy(3);
  EXPECT_EQ(game.haptics.pulses, std::vector<HapticPulse>{HapticPulse::Medium});
  // The NoCoins state is 0.3 s long in ButtonJson, so it is still the current one after the two
  // frames of TapBuy.
  EXPECT_EQ(ButtonObject(3)->GetComponent<AnimationController>()->CurrentState(), "NoCoins");
  EXPECT_FALSE(game.Find("Canvas")->FindByPath("Confirm")->ActiveSelf());
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 2399);
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(3)), 0);
}

TEST_F(UpgradeShop, BuyingWithExactlyThePriceThroughTheDialog) {
  // The coins equal the price, the smallest amount that must do. Number 5 needs level 6 and is
  // there to show that the purchase touches neither its item nor its lock.
  Open({{3, 4}, {5, 6}}, 4, 2400);
  TapBuy(3);
  SceneObject* dialog = game.Find("Canvas")->FindByPath("Confirm");
  ASSERT_TRUE(dialog->ActiveSelf());
  EXPECT_FALSE(Shop()->ActiveSelf());
  EXPECT_EQ(TextOf("Confirm/Revenue"), "+40");
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 2400) << "nothing is paid before yes";

  game.haptics.pulses.clear();
  game.TapUi(*dialog->FindByPath("Yes"));
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 0);
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(3)), 1);
  // The revenue of 40 comes on top of the 100 that Open put in the save.
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsEarned), 140);
  EXPECT_EQ(TextOf("Coins"), "0") << "the menu's counter shows the new amount at once";
  EXPECT_EQ(TextOf("Shop/Income"), "140");
  EXPECT_TRUE(Item(3)->ActiveSelf());
  EXPECT_FALSE(Item(5)->ActiveSelf());
  ASSERT_EQ(game.analytics.events.size(), 1u);
  const AnalyticsRecorder::Event& paid = game.analytics.events[0];
  EXPECT_EQ(paid.type, AnalyticsRecorder::Type::Resource);
  EXPECT_EQ(paid.flow, ResourceFlow::Source);
  EXPECT_EQ(paid.currency, "Dollar");
  EXPECT_EQ(paid.amount, 2400.0f);
  EXPECT_EQ(paid.itemType, "items");
  EXPECT_EQ(paid.itemId, "Item3");
  EXPECT_TRUE(game.Find("BuyPA")->GetComponent<ParticleSystem>()->IsPlaying());

  // Bought is final: the lock overlay without its badge, no price tag; the level lock stays.
  game.RunFor(UIManager::kShowPurchaseSeconds + 0.1);
  EXPECT_TRUE(Shop()->ActiveSelf());
  EXPECT_FALSE(Interactable(3));
  EXPECT_TRUE(LockShown(3));
  EXPECT_FALSE(ButtonObject(3)->FindByPath("Lock/Badge")->ActiveSelf());
  EXPECT_FALSE(ButtonObject(3)->FindByPath("Tag")->ActiveSelf());
  EXPECT_FALSE(Interactable(5));
  EXPECT_EQ(LockText(5), "lvl 6");

  // The next scene start shows the bought object again.
  ASSERT_EQ(game.LoadScene("Fixture"), "");
  game.RunFrames(1);
  EXPECT_TRUE(Item(3)->ActiveSelf());
  EXPECT_FALSE(Interactable(3));
}

// The new object in clear view: the shop panel makes way while the camera shows it, and comes back (with
// the camera on the shop's view) after a while, or at once on a tap.
TEST_F(UpgradeShop, YesShowsTheNewObjectInClearView) {
  for (bool tap : {false, true}) {
    // Both passes share one game, and Open resets the coins and the level but not the purchase of
    // the first pass.
    game.save.SetInt(save_keys::Upgrade(2), 0);  // for sale again
    Open({{2, 1}}, 1, 400);
    TapBuy(2);
    game.TapUi(*game.Find("Canvas")->FindByPath("Confirm/Yes"));
    SmoothFollow* rig = SmoothFollow::MainRig(game.engine);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Target.Get(), Item(2));
    EXPECT_EQ(rig->defaultDistance, Vec3(0.0f, 6.2f, 14.11f));
    EXPECT_FALSE(Shop()->ActiveSelf()) << "nothing in front of it";
    if (tap) {
      game.RunFor(0.5);
      game.Tap({540, 1700});
    } else {
      // Checks both sides of the limit: 0.2 s before the end the panel is still hidden, and the
      // further 0.3 s go 0.1 s past it.
      game.RunFor(UIManager::kShowPurchaseSeconds - 0.2);
      EXPECT_FALSE(Shop()->ActiveSelf());
      game.RunFor(0.3);
    }
    EXPECT_TRUE(Shop()->ActiveSelf()) << (tap ? "back at the tap" : "back after a while");
    EXPECT_EQ(rig->Target.Get(), game.Find("CamUpgrade"));
  }
}

TEST_F(UpgradeShop, TheDialogNamesTheUpgradeAndItsPriceAndABoughtOneSaysOwned) {
  // 5000 coins differ from the price, so the 2400 in the dialog cannot be the player's balance.
  Open({{3, 4}}, 4, 5000);
  EXPECT_FALSE(ButtonObject(3)->FindByPath("Lock/Owned")->ActiveSelf());
  TapBuy(3);
  EXPECT_EQ(TextOf("Confirm/Dialog/Header/Title"), "Buy Item3?") << "the world object's name without a label";
  EXPECT_EQ(TextOf("Confirm/Dialog/Price/Value"), "2400");
  game.TapUi(*game.Find("Canvas")->FindByPath("Confirm/Yes"));
  // Reads the object's own flag, since the shop panel around it is hidden just now to show the
  // purchase.
  EXPECT_TRUE(ButtonObject(3)->FindByPath("Lock/Owned")->ActiveSelf());
}

TEST_F(UpgradeShop, NoInTheDialogBuysNothing) {
  Open({{2, 1}}, 1, 400);
  TapBuy(2);
  game.haptics.pulses.clear();
  game.TapUi(*game.Find("Canvas")->FindByPath("Confirm/No"));
  EXPECT_EQ(game.haptics.pulses, std::vector<HapticPulse>{HapticPulse::Medium});
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 400);
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(2)), 0);
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsEarned), 100);
  EXPECT_FALSE(Item(2)->ActiveSelf());
  EXPECT_TRUE(Interactable(2));
  // Unlike after Yes, there is no new object to show, so the panel is back without a wait.
  EXPECT_TRUE(Shop()->ActiveSelf());
}

TEST_F(UpgradeShop, AButtonWhoseNameIsNoNumberStaysLocked) {
  // Level 5 and 1000 coins leave the name as the reason for the lock. The number 1 serves only
  // Fixture here, to size the item list.
  Open({{1, 1, "Bench"}}, 5, 1000);
  SceneObject* bench = ButtonObject("Bench");
  EXPECT_TRUE(game.log.Contains("\"Bench\""));
  EXPECT_FALSE(bench->GetComponent<Button>()->interactable);
  EXPECT_TRUE(bench->FindByPath("Lock")->ActiveSelf());
  game.haptics.pulses.clear();
  game.TapUi(*bench);
  game.RunFrames(2);
  // A locked button stays silent, where a lack of coins gives a medium pulse.
  EXPECT_TRUE(game.haptics.pulses.empty());
  EXPECT_FALSE(game.Find("Canvas")->FindByPath("Confirm")->ActiveSelf());
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 1000);
}

// Bought in a town, the benches (twelve metres apart, either side of the square's path) are both in the
// picture while the camera shows them, not the empty paving between them.
TEST(UpgradeShopInTown, TheBoughtBenchesAreBothInThePictureInEveryTown) {
  for (const char* town : {"Game", "Egypt", "NightGame"}) {
    SCOPED_TRACE(town);
    // A new game per town, so that a purchase in one does not leave the benches already sold in
    // the next.
    TestGame game;
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kTutoMenu, 1);
    game.save.SetInt(save_keys::kCoinsCount, 500);
    ASSERT_EQ(game.LoadScene(town), "");
    game.RunFrames(2);
    SceneObject* canvas = game.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    game.TapUi(*canvas->FindByPath("Menu/MenuBas/ShopButton"));
    game.RunFor(1.0);
    game.TapUi(*canvas->FindByPath("ShopPanel/MenuUpgrade/Grid/0"));
    game.RunFor(1.0);
    SceneObject* yes = canvas->FindByPath("ShopPanel/MenuConfirm/Dialog/Yes");
    ASSERT_NE(yes, nullptr);
    game.TapUi(*yes);
    // Long enough for the camera to reach the benches; it must also stay shorter than the time
    // after which the view goes back to the shop.
    game.RunFor(2.0);
    ASSERT_EQ(game.save.GetInt(save_keys::Upgrade(0)), 1) << "bought";
    SceneObject* upgrades = game.Find("Upgrades");
    SceneObject* benches = upgrades ? upgrades->FindByPath("Bench") : nullptr;
    ASSERT_TRUE(benches && benches->ActiveInHierarchy()) << "shown once bought";
    const Camera* camera = Camera::Showing(game.engine);
    ASSERT_NE(camera, nullptr);
    const Vec2 screen = game.engine.screenSize;
    ASSERT_EQ(benches->ChildCount(), 2);
    for (int i = 0; i < benches->ChildCount(); ++i) {
      const SceneObject* bench = benches->Child(i);
      for (float side : {-1.0f, 1.0f}) {  // both ends of the bench
        // One unit along the bench's own right axis to either side of its position, so the tested
        // ends follow the bench however it is turned.
        const Vec3 end = bench->transform.Position() + bench->transform.Right() * side;
        const Vec3 p = camera->WorldToScreenPoint(end);
        // A point behind the camera can still project to coordinates inside the screen, so the
        // depth needs its own check.
        EXPECT_GT(p.z, 0.0f) << bench->name;
        // The margins are 3% at the sides and 10% at top and bottom: on a 1080 by 1920 screen, x
        // must lie between 32.4 and 1047.6 and y between 192 and 1728.
        EXPECT_TRUE(p.x > 0.03f * screen.x && p.x < 0.97f * screen.x && p.y > 0.1f * screen.y && p.y < 0.9f * screen.y)
            << bench->name << " end " << side << " drawn at " << p.x << "," << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace sg
