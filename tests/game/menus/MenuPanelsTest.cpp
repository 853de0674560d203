// The content prefabs of the shop, the looks panel, the daily calendar and the location panel, placed the
// way the location scenes place them (under the menu canvas, the upgrades in the town, the hats on the
// menu seagull's head), wired to a main camera and played through taps; and the rules their layout keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/common/SaveKeys.h"
#include "game/menus/DesignScript.h"
#include "game/menus/SeagullDesign.h"
#include "game/menus/UpgradeScript.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Assembles a scene in JSON around the content prefabs, seeds a save and plays the panels by
// tapping buttons found by path. Scene reads child names from the prefab files and turns them into
// the references the UIManager needs; Start loads the result, so a test sets its own save keys
// before calling it. After that the checks read the save, the texts and which objects are active.
// The last tests walk the object trees to measure buttons, town positions and hats. A file that
// cannot be parsed gives a discarded value here instead of an exception.
json Prefab(const std::string& name) {
  std::ifstream in(std::string(SEAGULL_CONTENT_DIR) + "/prefabs/" + name + ".json");
  return json::parse(in, nullptr, false);
}

// The names of a prefab root's children, in order.
std::vector<std::string> ChildNames(const std::string& prefab) {
  // The order matters: the references built from these names are lists that go by index. The
  // parsed file is kept in a local because the loop runs over a part of it.
  std::vector<std::string> names;
  const json file = Prefab(prefab);
  for (const json& child : file["object"]["children"]) names.push_back(child["name"]);
  return names;
}

// Turns names into full paths: under "Upgrades" the name "A" becomes {"ref": "Upgrades/A"}.
// Starting from an explicit array keeps an empty list an array, where a default value would be
// null.
json Refs(const std::string& under, const std::vector<std::string>& names) {
  json list = json::array();
  for (const std::string& n : names) list.push_back({{"ref", under + "/" + n}});
  return list;
}

// A menu button of the fixture along the top of the canvas, calling a UIManager handler.
json OpenButton(const std::string& name, const std::string& method, int slot) {
  // Slots are 220 apart for buttons 200 wide, which leaves a gap of 20: slot 0 sits at x 120 and
  // slot 3 at 780.
  json b = json::parse(R"({"components": [{"type": "UiRect", "fields": {"size": [200, 120], "anchor": [0, 1]}},
                                          {"type": "Image"}, {"type": "Button"}]})");
  b["name"] = name;
  b["position"] = {120 + 220 * slot, -70, 0};
  b["components"][2]["fields"] = {{"method", method}};
  return b;
}

// The UIManager's fields are built first and apart from the scene text, since some of them depend
// on the prefabs' children. A child added to Upgrades, Hats or BabySeagulls is therefore wired
// without a change here.
std::string Scene() {
  const std::string shop = "Canvas/ShopPanel/MenuUpgrade", looks = "Canvas/LooksPanel/MenuDesign";
  json ui = {
      {"Canvas", {{"ref", "Canvas"}}},
      {"MenuUpgrade", {{"ref", shop}}},
      {"totalRevenue", {{"ref", shop + "/Income/Value"}}},
      {"MenuConfirm", {{"ref", "Canvas/ShopPanel/MenuConfirm"}}},
      {"RevenuePerDay", {{"ref", "Canvas/ShopPanel/MenuConfirm/Dialog/Revenue/Value"}}},
      {"BuyPA", {{"ref", "BuyPA"}}},
      {"Items", Refs("Upgrades", ChildNames("Upgrades"))},
      {"MenuDesign", {{"ref", looks}}},
      {"totalCredibility", {{"ref", looks + "/Credibility/Value"}}},
      {"CredibilityImage", {{"ref", looks + "/Worn"}}},
      {"ButtonAccessory", {{"ref", looks + "/ButtonAccessory"}}},
      {"ButtonSeagull", {{"ref", looks + "/ButtonSeagull"}}},
      {"AccessoryMenu", {{"ref", looks + "/AccessoryMenu"}}},
      {"SeagullMenu", {{"ref", looks + "/SeagullMenu"}}},
      {"Hats", Refs("SeagullModel/Head/Hats", ChildNames("Hats"))},
      {"BabySeagull", Refs("BabySeagulls", ChildNames("BabySeagulls"))},
      {"SeagullDesign", {{"ref", "SeagullModel"}}},
      {"SeagullMat", json::parse(R"([[{"color": "#ffffff"}], [{"color": "#2b2d42"}], [{"color": "#f4c542"}]])")},
      {"DailyReward", {{"ref", "Canvas/DailyPanel"}}},
      {"Location", {{"ref", "Canvas/LocationPanel"}}},
  };
  // Gives hat_0 to hat_23, one name for each of the 24 hats the looks test counts. The first push
  // turns the missing key into an array.
  for (int n = 0; n < 24; ++n) ui["HatsSprite"].push_back("hat_" + std::to_string(n));
  // The order of the root objects is part of the fixture: the code below reaches the camera rig as
  // 0 and the canvas as 8, and two tests fetch Upgrades as root 5 and BabySeagulls as root 6. Put
  // new roots at the end.
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera Rig", "components": [{"type": "SmoothFollow"}], "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "GameController", "fields": {"CoinsCounter": {"ref": "Canvas/Coins"}}},
        {"type": "UIManager"}]}]},
    {"name": "CamUpgrade"}, {"name": "CamPos"}, {"name": "Trans", "components": [{"type": "AnimationController",
      "fields": {"states": [{"name": "Idle"}, {"name": "TransEnd"}]}}]},
    {"name": "BuyPA", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]},
    {"prefab": "Upgrades"},
    {"prefab": "BabySeagulls"},
    {"name": "SeagullModel", "components": [{"type": "SkinnedMeshRenderer"}], "children": [
      {"name": "Head", "position": [0, 0.3, 0.2], "children": [{"prefab": "Hats"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "AnimationController", "fields": {"states": [
        {"name": "Menu"}, {"name": "OpenMenuUpgrade"}, {"name": "CloseMenuUpgrade"}, {"name": "OpenMenuDesign"},
        {"name": "CloseMenuDesign"}]}}], "children": [
      {"name": "Coins", "position": [0, 900, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]},
      {"prefab": "ShopPanel"}, {"prefab": "LooksPanel"}, {"prefab": "DailyPanel"}, {"prefab": "LocationPanel"}]}
  ]})");
  // Component 2 of the main camera is the UIManager, after Camera and GameController.
  scene["objects"][0]["children"][0]["components"][2]["fields"] = ui;
  json& canvas = scene["objects"][8]["children"];
  // The first string is the name the tests tap, the second the handler the button calls.
  const char* opens[][2] = {{"OpenShop", "OpenMenuUpgarde"},
                            {"OpenLooks", "OpenMenuDesign"},
                            {"OpenDaily", "OpenDaily"},
                            {"OpenPlaces", "OpenLocation"}};
  for (int i = 0; i < 4; ++i) canvas.push_back(OpenButton(opens[i][0], opens[i][1], i));
  return scene.dump();
}

class MenuPanels : public ::testing::Test {
 protected:
  // These five keys are written last, so they replace a value the test has set for the same key.
  // They open the first hat, the first skin and the first place; what else a test needs open it
  // must unlock itself.
  void Start() {
    game.save.SetInt(save_keys::kLevel, 3);
    game.save.SetInt(save_keys::kTuto, 1);
    game.save.SetInt(save_keys::Design(0), 1);
    game.save.SetInt(save_keys::Seagull(0), 1);
    game.save.SetInt(save_keys::SceneUnlock(0), 1);
    ASSERT_EQ(game.LoadInline(Scene()), "");
    game.RunFrames(1);
  }
  // Taps a button found by its path under the canvas, and lets what it shows start.
  void Tap(const std::string& path) {
    SceneObject* button = game.Find("Canvas")->FindByPath(path);
    ASSERT_NE(button, nullptr) << path;
    // A button inside a closed panel fails here, so each tap also proves that the step before it
    // opened the right panel. The failure ends only this helper, and the test goes on.
    ASSERT_TRUE(button->ActiveInHierarchy()) << path;
    game.TapUi(*button);
    game.RunFrames(2);
  }
  SceneObject* Under(const std::string& path) { return game.Find("Canvas")->FindByPath(path); }

  TestGame game;
};

TEST_F(MenuPanels, TheShopSellsEightUpgradesThatAppearInTheTown) {
  // Just enough for one purchase: upgrade 0 costs 100, so the balance ends at 0.
  game.save.SetInt(save_keys::kCredibilityLevel, 1);
  game.save.SetInt(save_keys::kCoinsCount, 100);
  Start();
  Tap("OpenShop");
  SceneObject* grid = Under("ShopPanel/MenuUpgrade/Grid");
  ASSERT_EQ(grid->ChildCount(), 8);
  // Starting from 0 makes the first need at least 1, and each later one must be higher than the
  // one before.
  int lastNeed = 0;
  for (int n = 0; n < 8; ++n) {
    SceneObject* b = grid->Child(n);
    EXPECT_EQ(b->name, std::to_string(n));
    EXPECT_EQ(b->tag, "UpgradeButton");
    UpgradeScript* u = b->GetComponent<UpgradeScript>();
    ASSERT_NE(u, nullptr);
    EXPECT_GT(u->levelNeed, lastNeed) << "level needs ramp up";
    lastNeed = u->levelNeed;
    EXPECT_EQ(u->Price->text, std::to_string(u->price));
    ASSERT_NE(u->Object.Get(), nullptr) << n;
    EXPECT_FALSE(u->Object->ActiveSelf()) << "nothing is bought yet";
    // At this level and with these coins only the first upgrade can be tapped.
    EXPECT_EQ(b->GetComponent<Button>()->interactable, n == 0) << n;
  }
  // The badge is compared with the script's own number, so the text and the rule cannot drift
  // apart: a need of 5 must read "lvl 5".
  EXPECT_EQ(grid->Child(3)->FindByPath("Lock/Badge/Text")->GetComponent<Text>()->text,
            "lvl " + std::to_string(grid->Child(3)->GetComponent<UpgradeScript>()->levelNeed));

  // The tap on an upgrade only opens the dialog; the purchase waits for Yes.
  Tap("ShopPanel/MenuUpgrade/Grid/0");
  ASSERT_TRUE(Under("ShopPanel/MenuConfirm")->ActiveSelf());
  EXPECT_EQ(Under("ShopPanel/MenuConfirm/Dialog/Header/Title")->GetComponent<Text>()->text, "Buy Benches?");
  EXPECT_EQ(Under("ShopPanel/MenuConfirm/Dialog/Price/Value")->GetComponent<Text>()->text, "100");
  EXPECT_EQ(Under("ShopPanel/MenuConfirm/Dialog/Revenue/Value")->GetComponent<Text>()->text, "+50");
  Tap("ShopPanel/MenuConfirm/Dialog/Yes");
  // One Yes must change four things together: the saved upgrade, the saved coins, the object in
  // the town and the counter on screen.
  EXPECT_EQ(game.save.GetInt(save_keys::Upgrade(0)), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 0);
  EXPECT_TRUE(grid->Child(0)->GetComponent<UpgradeScript>()->Object->ActiveSelf());
  EXPECT_EQ(Under("Coins")->GetComponent<Text>()->text, "0");
  // Owned is checked through its parents as well, so the shop itself must be showing by the end of
  // this wait.
  game.RunFor(3.0);
  EXPECT_TRUE(Under("ShopPanel/MenuUpgrade/Grid/0/Lock/Owned")->ActiveInHierarchy()) << "the bought one says so";
}

TEST_F(MenuPanels, TheLooksPanelOffersTwentyFourHatsAndThreeSkins) {
  // Start opens only hat 0; hat 2 has to be unlocked before it can be worn.
  game.save.SetInt(save_keys::Design(1), 1);
  game.save.SetInt(save_keys::Design(2), 1);
  Start();
  Tap("OpenLooks");
  SceneObject* hats = Under("LooksPanel/MenuDesign/AccessoryMenu");
  ASSERT_EQ(hats->ChildCount(), 24);
  for (int n = 0; n < 24; ++n) {
    EXPECT_EQ(hats->Child(n)->name, std::to_string(n));
    EXPECT_EQ(hats->Child(n)->tag, "DesignButton");
    EXPECT_NE(hats->Child(n)->GetComponent<DesignScript>(), nullptr);
  }
  EXPECT_EQ(hats->Child(6)->FindByPath("Lock/Badge/Text")->GetComponent<Text>()->text, "lvl 7");
  Tap("LooksPanel/MenuDesign/AccessoryMenu/2");
  EXPECT_EQ(game.save.GetInt(save_keys::kDesignSelect), 2);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityEarned), 60);
  EXPECT_EQ(Under("LooksPanel/MenuDesign/Credibility/Value")->GetComponent<Text>()->text, "60");
  SceneObject* worn = game.Find("SeagullModel")->FindByPath("Head/Hats");
  // Starts at 1 because child 0 stands for no hat and holds nothing to show. Exactly one of the
  // others may be visible.
  for (int n = 1; n < 24; ++n) EXPECT_EQ(worn->Child(n)->ActiveSelf(), n == 2) << n;

  Tap("LooksPanel/MenuDesign/ButtonSeagull");
  SceneObject* skins = Under("LooksPanel/MenuDesign/SeagullMenu");
  ASSERT_TRUE(skins->ActiveSelf());
  ASSERT_EQ(skins->ChildCount(), 3);
  for (int n = 0; n < 3; ++n) EXPECT_NE(skins->Child(n)->GetComponent<SeagullDesign>(), nullptr);
  // Start unlocked only skin 0, so skin 1 still shows its lock.
  EXPECT_TRUE(skins->Child(1)->FindByPath("Lock")->ActiveSelf());
  EXPECT_FALSE(hats->ActiveInHierarchy()) << "one tab at a time";
}

TEST_F(MenuPanels, TheDailyCalendarPaysItsBoxesCoins) {
  // The saved day counts from 1 and the boxes from 0: with 2 in the save, the box to claim is
  // Child(1), named Day1, and the claim is stored under DailyClaimed(2).
  game.save.SetInt(save_keys::kDailyReward, 2);
  game.save.SetInt(save_keys::kCoinsCount, 10);
  Start();
  Tap("OpenDaily");
  SceneObject* days = Under("DailyPanel/Window/Days");
  ASSERT_EQ(days->ChildCount(), 3);
  // The reward is read from the prefab, so a new amount in the content needs no change here: a box
  // of 50 would make the expected total 60.
  const int coins = days->Child(1)->FindByPath("Claim")->GetComponent<Button>()->intArgument;
  EXPECT_GT(coins, 0);
  Tap("DailyPanel/Window/Days/Day1/Claim");
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 10 + coins);
  EXPECT_EQ(game.save.GetInt(save_keys::DailyClaimed(2)), 1);
  Tap("DailyPanel/Window/Header/Close");
  // The panel is hidden a while after the tap on Close, not at once, hence the wait.
  game.RunFor(0.6);
  EXPECT_FALSE(Under("DailyPanel")->ActiveSelf());
}

TEST_F(MenuPanels, TheLocationPanelGoesToAnOpenPlace) {
  // With place 0 opened by Start, this leaves only the third entry closed.
  game.save.SetInt(save_keys::SceneUnlock(1), 1);
  Start();
  Tap("OpenPlaces");
  SceneObject* entries = Under("LocationPanel/Window/Entries");
  ASSERT_EQ(entries->ChildCount(), 3);
  EXPECT_FALSE(entries->Child(2)->FindByPath("Select")->GetComponent<Button>()->interactable);
  Tap("LocationPanel/Window/Entries/Egypt/Select");
  // Egypt is the entry with number 1, the same number as its unlock key.
  EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), 1);
}

TEST_F(MenuPanels, EveryButtonIsAComfortableTarget) {
  Start();
  for (const char* panel : {"ShopPanel", "LooksPanel", "DailyPanel", "LocationPanel"}) {
    // Switched on directly, without the opening buttons, as only the layout is measured here.
    Under(panel)->SetActive(true);
    std::vector<SceneObject*> pending{Under(panel)};
    while (!pending.empty()) {
      // The pointer is copied out before the pop, and the pushes that follow may move the vector's
      // storage.
      SceneObject* o = pending.back();
      pending.pop_back();
      for (int i = 0; i < o->ChildCount(); ++i) pending.push_back(o->Child(i));
      // Skipped only after its children are queued, so buttons inside plain containers are still
      // reached.
      if (!o->GetComponent<Button>()) continue;
      const Vec2 size = o->GetComponent<UiRect>()->size;
      // The shorter side decides: 300 by 90 would fail, 100 by 100 passes.
      EXPECT_GE(std::min(size.x, size.y), 100.0f) << panel << ": " << o->name;
    }
  }
}

TEST_F(MenuPanels, TheTownsUpgradesStayOnTheSquareOrTheSand) {
  Start();
  // Fetched by its place among the roots; the name check below catches a changed order in Scene.
  SceneObject* upgrades = game.ActiveScene().Root(5);
  ASSERT_EQ(upgrades->name, "Upgrades");
  ASSERT_EQ(upgrades->ChildCount(), 8);
  std::vector<SceneObject*> parts;
  for (int i = 0; i < upgrades->ChildCount(); ++i) {
    EXPECT_FALSE(upgrades->Child(i)->ActiveSelf()) << "each waits to be bought";
    // The walk begins with the eight upgrades, so the position of their common parent is not
    // judged.
    parts.push_back(upgrades->Child(i));
  }
  while (!parts.empty()) {
    SceneObject* o = parts.back();
    parts.pop_back();
    for (int i = 0; i < o->ChildCount(); ++i) parts.push_back(o->Child(i));
    // World position, so the offsets of all parents are included for nested parts.
    const Vec3 p = o->transform.Position();
    // A part may stand in either area, and the two overlap for z from 15 to 18. At x 20, z 16 it
    // is off the square (20 is over 18) but on the sand; at x 20, z 0 it is on neither.
    const bool square = std::abs(p.x) <= 18.0f && std::abs(p.z) <= 18.0f;
    const bool sand = std::abs(p.x) <= 24.0f && p.z >= 15.0f && p.z <= 25.0f;
    EXPECT_TRUE(square || sand) << o->name << " at " << p.x << ", " << p.z;
  }
}

TEST_F(MenuPanels, HatsFitTheSeagullsHeadAndBabiesAppearInOrder) {
  // Two babies in the save means that the first two children show and the third does not.
  game.save.SetInt(save_keys::kBaby, 2);
  Start();
  SceneObject* hats = game.Find("SeagullModel")->FindByPath("Head/Hats");
  ASSERT_EQ(hats->ChildCount(), 24);
  EXPECT_EQ(hats->Child(0)->ChildCount(), 0) << "hat 0 is no hat";
  for (int n = 1; n < 24; ++n) {
    SceneObject* hat = hats->Child(n);
    ASSERT_GT(hat->ChildCount(), 0) << n;
    float width = 0.0f;
    for (int i = 0; i < hat->ChildCount(); ++i) {
      const MeshRenderer* mesh = hat->Child(i)->GetComponent<MeshRenderer>();
      ASSERT_NE(mesh, nullptr) << hat->name;
      // Measures each part as if mirrored about the head's middle, so a part set to one side
      // counts by how far it sticks out. At x 0.05 with a mesh 0.1 wide it gives 0.05 * 2 + 0.1 =
      // 0.2. The widest part stands for the hat.
      width = std::max(width, std::abs(hat->Child(i)->transform.localPosition.x) * 2 + mesh->meshSize.x);
    }
    EXPECT_GE(width, 0.1f) << hat->name;
    EXPECT_LE(width, 0.34f) << hat->name;
  }
  // Root 6 is BabySeagulls, by the order of the objects in Scene.
  SceneObject* babies = game.ActiveScene().Root(6);
  ASSERT_EQ(babies->ChildCount(), 3);
  EXPECT_TRUE(babies->Child(0)->ActiveSelf());
  EXPECT_TRUE(babies->Child(1)->ActiveSelf());
  EXPECT_FALSE(babies->Child(2)->ActiveSelf());
}

}  // namespace
}  // namespace sg
