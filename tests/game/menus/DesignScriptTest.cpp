// The looks panel through taps: hats (locks by level, the bonus tags, wearing one and the day's pay, hat
// 0 for none) and seagull skins (locked, unlocked, worn), with the panel's two tabs.
#include "game/menus/DesignScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/menus/SeagullDesign.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Sizes the buttons, the hat objects and the sprite list together, so that one index means the
// same hat in all three.
constexpr int kHats = 8;
// Has to agree with the number of SeagullMat entries written out in the scene text.
constexpr int kSkins = 3;

// A hat button: icon (0), label (1, the Price text), bonus tag (2, its text on child 0), lock overlay (3,
// whose child 0 is the badge with its "lvl N" text on child 1). A skin button: label (0) and lock (1).
json HatButton(int n) {
  // The button's click target and its script's refs all lead back to the button itself, so this
  // path must match where Fixture() puts it and the name set below.
  const std::string path = "Canvas/Looks/Hats/" + std::to_string(n);
  json b = json::parse(R"({"tag": "DesignButton", "components": [
      {"type": "UiRect", "fields": {"size": [200, 200]}}, {"type": "Image"},
      {"type": "Button", "fields": {"component": "DesignScript", "method": "Select"}}, {"type": "DesignScript"}],
    "children": [{"name": "Icon"}, {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Bonus", "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Lock", "children": [{"name": "Badge", "children": [
        {"name": "Icon"}, {"name": "Text", "components": [{"type": "Text"}]}]}]}]})");
  b["name"] = std::to_string(n);
  // Four to a row, 260 apart with buttons 200 wide, so taps can't overlap. Hat 5 is at column 1,
  // row 1: x = -390 + 260 = -130, y = 600 - 260 = 340.
  b["position"] = {-390 + 260 * (n % 4), 600 - 260 * (n / 4), 0};
  // Component 2 is the Button and component 3 the DesignScript, in the order of the text above.
  b["components"][2]["fields"]["target"] = {{"ref", path}};
  b["components"][3]["fields"] = {{"Lock", {{"ref", path + "/Lock"}}}, {"Price", {{"ref", path + "/Label"}}}};
  return b;
}

// Built like a hat button, but with its label as child 0 and a lock that starts hidden, so a
// visible lock in a test was switched on by the script.
json SkinButton(int n) {
  const std::string path = "Canvas/Looks/Skins/" + std::to_string(n);
  json b = json::parse(R"({"tag": "DesignButton", "components": [
      {"type": "UiRect", "fields": {"size": [250, 250]}}, {"type": "Image"},
      {"type": "Button", "fields": {"component": "SeagullDesign", "method": "Select"}}, {"type": "SeagullDesign"}],
    "children": [{"name": "Label", "components": [{"type": "Text"}]}, {"name": "Lock", "active": false}]})");
  b["name"] = std::to_string(n);
  // Centres at -300, 0 and 300 leave 50 units between buttons 250 wide.
  b["position"] = {-300 + 300 * n, 0, 0};
  b["components"][2]["fields"]["target"] = {{"ref", path}};
  b["components"][3]["fields"] = {{"Lock", {{"ref", path + "/Lock"}}}, {"Price", {{"ref", path + "/Label"}}}};
  return b;
}

// Builds the scene in two steps: fixed text for the camera, the seagull and the panel, then loops
// that fill in the hats and buttons. The menu starts closed and on the hat tab, with the skin tab
// inactive.
std::string Fixture() {
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera Rig", "components": [{"type": "SmoothFollow"}], "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "UIManager", "fields": {
          "MenuDesign": {"ref": "Canvas/Looks"}, "totalCredibility": {"ref": "Canvas/Looks/Credibility"},
          "ButtonAccessory": {"ref": "Canvas/Looks/HatTab"}, "ButtonSeagull": {"ref": "Canvas/Looks/SkinTab"},
          "AccessoryMenu": {"ref": "Canvas/Looks/Hats"}, "SeagullMenu": {"ref": "Canvas/Looks/Skins"},
          "SeagullDesign": {"ref": "Seagull"}, "CredibilityImage": {"ref": "Canvas/Looks/Worn"},
          "SeagullMat": [[{"color": "#ffffff"}], [{"color": "#202020"}], [{"color": "#f4c542"}]]}}]}]},
    {"name": "CamPos"},
    {"name": "Seagull", "components": [{"type": "SkinnedMeshRenderer"}], "children": []},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "OpenLooks", "position": [0, -850, 0], "components": [{"type": "UiRect", "fields": {"size": [200, 150]}},
        {"type": "Image"}, {"type": "Button", "fields": {"method": "OpenMenuDesign"}}]},
      {"name": "Looks", "active": false, "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}}],
       "children": [
        {"name": "Credibility", "position": [0, 900, 0], "components": [{"type": "UiRect"}, {"type": "Text"}]},
        {"name": "Worn", "position": [400, 900, 0], "components": [{"type": "UiRect"}, {"type": "Image"}]},
        {"name": "HatTab", "position": [-200, 800, 0], "components": [
          {"type": "UiRect", "fields": {"size": [300, 120]}}, {"type": "Image"}, {"type": "Button", "fields": {"method": "OpenAccessoryMenu"}}]},
        {"name": "SkinTab", "position": [200, 800, 0], "components": [
          {"type": "UiRect", "fields": {"size": [300, 120]}}, {"type": "Image"}, {"type": "Button", "fields": {"method": "OpenSeagullMenu"}}]},
        {"name": "Hats", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}}], "children": []},
        {"name": "Skins", "active": false, "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}}],
         "children": []}]}]}
  ]})");
  // These three references point into `scene` by position: the UIManager's fields, the seagull's
  // children and the looks panel's children. They stay valid because the loops below append only
  // to arrays beneath them, never to the arrays that hold them.
  json& ui = scene["objects"][0]["children"][0]["components"][1]["fields"];
  json& seagull = scene["objects"][2]["children"];
  json& looks = scene["objects"][3]["children"][1]["children"];
  for (int n = 0; n < kHats; ++n) {
    // Hats start inactive, so a hat that is showing was put on by the menu code.
    seagull.push_back({{"name", "Hat" + std::to_string(n)}, {"active", false}});
    // Neither list exists in the text above. Indexing a missing key creates a null, and the first
    // push_back turns that into an array.
    ui["Hats"].push_back({{"ref", "Seagull/Hat" + std::to_string(n)}});
    ui["HatsSprite"].push_back("hat_" + std::to_string(n));
    // Child 4 of the panel is Hats and child 5, used below, is Skins. Inserting a panel child
    // before them would send the buttons to the wrong parent.
    looks[4]["children"].push_back(HatButton(n));
  }
  for (int n = 0; n < kSkins; ++n) looks[5]["children"].push_back(SkinButton(n));
  return scene.dump();
}

class LooksPanel : public ::testing::Test {
 protected:
  // A player at credibility level `level` (hats 0 .. level - 1 unlocked) with the baby bonus `baby`.
  void Open(int level, int baby = 0) {
    // The pay starts as the base 50 plus the baby bonus, with no hat bonus in it. The worn hat
    // isn't set here, so a test that wants one saves it before calling Open.
    game.save.SetInt(save_keys::kCredibilityEarned, 50 + baby);
    game.save.SetInt(save_keys::kBabyCredibility, baby);
    // Level 5 unlocks hats 0 to 4 and leaves 5 to 7 locked.
    for (int n = 0; n < level; ++n) game.save.SetInt(save_keys::Design(n), 1);
    game.save.SetInt(save_keys::Seagull(0), 1);
    ASSERT_EQ(game.LoadInline(Fixture()), "");
    game.RunFrames(1);
    // Cleared before the tap, not after, so that the pulses from opening the panel are kept for a
    // test to check.
    game.haptics.pulses.clear();
    game.TapUi("OpenLooks");
    game.RunFrames(1);  // the buttons start in the frame after the panel shows
  }
  // Goes by path from the canvas, because a path also reaches objects that are switched off, such
  // as the closed panel or a hidden tab.
  SceneObject* Looks() { return game.Find("Canvas")->FindByPath("Looks"); }
  SceneObject* Hat(int n) { return Looks()->FindByPath("Hats/" + std::to_string(n)); }
  SceneObject* Skin(int n) { return Looks()->FindByPath("Skins/" + std::to_string(n)); }
  static std::string TextAt(SceneObject* o, const char* path) {
    return o->FindByPath(path)->GetComponent<Text>()->text;
  }
  static bool Interactable(SceneObject* button) { return button->GetComponent<Button>()->interactable; }
  // Looks at the hat's own active flag, so it doesn't depend on whether the menu is open.
  bool HatShown(int n) { return game.Find("Seagull")->FindByPath("Hat" + std::to_string(n))->ActiveSelf(); }

  TestGame game;
};

TEST_F(LooksPanel, OpeningGivesTwoPulsesAndShowsTheHatTab) {
  Open(1);
  // Compares the whole list, so a third pulse or a different kind fails as well.
  EXPECT_EQ(game.haptics.pulses, (std::vector<HapticPulse>{HapticPulse::Warning, HapticPulse::Warning}));
  EXPECT_TRUE(Looks()->ActiveSelf());
  EXPECT_TRUE(Looks()->FindByPath("Hats")->ActiveSelf());
  EXPECT_FALSE(Looks()->FindByPath("Skins")->ActiveSelf());
}

// With level 5, hats 3 and 4 can be chosen while 5 and 6 are locked. A locked hat keeps the label
// "Select" and is told apart by its overlay, whose text is the index plus one: hat 5 says "lvl 6".
// The worn hat shows the overlay too, but without the badge.
TEST_F(LooksPanel, HatButtonsShowTheirLockTheirBonusOrTheirWearing) {
  Open(5);
  struct Case {
    int hat;
    const char* label;
    bool interactable, lock, badge, bonus;
    const char* lockText;  // null: not checked
  };
  const Case cases[] = {
      {0, "Selected", false, true, false, false, nullptr},  // worn from the first run
      {3, "Select", true, false, true, true, nullptr},     {4, "Select", true, false, true, true, nullptr},
      {5, "Select", false, true, true, false, "lvl 6"},    {6, "Select", false, true, true, false, "lvl 7"},
  };
  for (const Case& c : cases) {
    SceneObject* b = Hat(c.hat);
    EXPECT_EQ(TextAt(b, "Label"), c.label) << c.hat;
    EXPECT_EQ(Interactable(b), c.interactable) << c.hat;
    EXPECT_EQ(b->FindByPath("Lock")->ActiveSelf(), c.lock) << c.hat;
    // The badge lies inside the overlay, so its state matters only when the overlay shows. For
    // hats 3 and 4 the badge column isn't checked.
    if (c.lock) {
      EXPECT_EQ(b->FindByPath("Lock/Badge")->ActiveSelf(), c.badge) << c.hat;
    }
    EXPECT_EQ(b->FindByPath("Bonus")->ActiveSelf(), c.bonus) << c.hat;
    if (c.lockText) {
      EXPECT_EQ(TextAt(b, "Lock/Badge/Text"), c.lockText) << c.hat;
    }
    // The bonus is 5 per index, so hat 3 reads "+15". The text is filled in even where the tag is
    // hidden, as on the locked hats.
    EXPECT_EQ(TextAt(b, "Bonus/Text"), "+" + std::to_string(5 * c.hat)) << c.hat;
  }
}

// The expected pay is 50 base + 40 baby bonus + 5 * 4 for the hat = 110, up from the 90 saved by
// Open.
TEST_F(LooksPanel, WearingAHatSetsTheDaysPayAndShowsIt) {
  Open(5, 40);
  // Drops the two pulses from opening the panel, so the single one below belongs to the tap on the
  // hat.
  game.haptics.pulses.clear();
  game.TapUi(*Hat(4));
  EXPECT_EQ(game.save.GetInt(save_keys::kDesignSelect), 4);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityEarned), 110);
  EXPECT_EQ(TextAt(Looks(), "Credibility"), "110");
  EXPECT_EQ(game.haptics.pulses, std::vector<HapticPulse>{HapticPulse::Warning});
  const auto events = game.analytics.DesignEvents("HatSelect : 4");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value, 1.0f);
  EXPECT_TRUE(HatShown(4));
  EXPECT_EQ(Looks()->FindByPath("Worn")->GetComponent<Image>()->sprite, "hat_4");
  EXPECT_EQ(TextAt(Hat(4), "Label"), "Selected");
  // The worn hat's button is disabled, so the same hat can't be picked twice in a row.
  EXPECT_FALSE(Interactable(Hat(4)));
  // The hat worn before is offered again.
  EXPECT_EQ(TextAt(Hat(0), "Label"), "Select");
  EXPECT_TRUE(Interactable(Hat(0)));
  EXPECT_FALSE(Hat(0)->FindByPath("Bonus")->ActiveSelf()) << "hat 0 has no bonus to show";
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoMenu), 1);
}

TEST_F(LooksPanel, HatZeroTakesEveryHatOff) {
  // Saved before Open so that the scene loads with hat 3 already on, which the first check
  // confirms.
  game.save.SetInt(save_keys::kDesignSelect, 3);
  Open(5, 20);
  EXPECT_TRUE(HatShown(3));
  game.TapUi(*Hat(0));
  EXPECT_EQ(game.save.GetInt(save_keys::kDesignSelect), 0);
  // Hat 0 adds 5 * 0, so the pay is 50 + 20 = 70: the baby bonus survives taking the hat off.
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityEarned), 70);
  // Starts at 1 because hat 0 stands for no hat, and the state of its object isn't part of the
  // check.
  for (int n = 1; n < kHats; ++n) EXPECT_FALSE(HatShown(n)) << n;
}

// Covers the three states side by side: skin 0 is owned through Open and worn by default, skin 1
// is not owned, and skin 2 is owned through the save made first.
TEST_F(LooksPanel, SkinsAreLockedUnlockedOrWorn) {
  game.save.SetInt(save_keys::Seagull(2), 1);
  Open(1);
  game.TapUi(*Looks()->FindByPath("SkinTab"));
  // The skin tab was inactive until this tap, so its buttons need a frame to start before their
  // labels can be read.
  game.RunFrames(1);
  ASSERT_TRUE(Looks()->FindByPath("Skins")->ActiveSelf());
  EXPECT_EQ(TextAt(Skin(0), "Label"), "Selected");
  EXPECT_FALSE(Interactable(Skin(0)));
  // Unlike a locked hat, a locked skin says so in its label.
  EXPECT_EQ(TextAt(Skin(1), "Label"), "Lock");
  EXPECT_FALSE(Interactable(Skin(1)));
  EXPECT_TRUE(Skin(1)->FindByPath("Lock")->ActiveSelf());
  EXPECT_EQ(TextAt(Skin(2), "Label"), "Select");
  EXPECT_TRUE(Interactable(Skin(2)));

  game.TapUi(*Skin(2));
  EXPECT_EQ(game.save.GetInt(save_keys::kSeagullSelect), 2);
  EXPECT_EQ(TextAt(Skin(2), "Label"), "Selected");
  EXPECT_FALSE(Interactable(Skin(2)));
  EXPECT_EQ(TextAt(Skin(0), "Label"), "Select");
  EXPECT_TRUE(Interactable(Skin(0)));
  const Material& worn = game.Find("Seagull")->GetComponent<MeshRenderer>()->MainMaterial();
  // This is #f4c542, entry 2 of the fixture's SeagullMat list, with each byte divided by 255. It
  // differs from the other two entries, so the check also shows that the right index was used.
  EXPECT_EQ(worn.color, (Color{0xf4 / 255.0f, 0xc5 / 255.0f, 0x42 / 255.0f, 1.0f}));
  // A locked skin cannot be worn by tapping it.
  game.TapUi(*Skin(1));
  EXPECT_EQ(game.save.GetInt(save_keys::kSeagullSelect), 2);
}

}  // namespace
}  // namespace sg
