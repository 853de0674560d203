// The location panel through taps: a new player's entries, choosing the current location (a light pulse
// only) and choosing another open one (stored, then the transition plays).
#include "game/menus/Location.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using nlohmann::json;

// Builds a small scene in memory with three location entries and one transition object, taps the
// select buttons and checks the save, the haptic pulses and the transition's state. A test that
// needs more places open writes their keys to the save before Open, which loads the scene and runs
// its first frame. kLocked repeats the LockColor from the fixture's JSON, so the two must change
// together. The last test stands apart: it loads its own two objects and checks that one follows
// the other across the ground.
constexpr Color kLocked{0.3f, 0.3f, 0.4f, 1.0f};

// Entries: title (0), frame (1) holding the picture (its child 0), select button (2), lock icon (3).
std::string Fixture() {
  // The panel's children start empty because the loop below fills them. TransEnd has its own state
  // name, so a test can tell a played transition from Idle.
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "GameController"}]},
    {"name": "Trans", "components": [{"type": "AnimationController", "fields": {
      "states": [{"name": "Idle"}, {"name": "TransEnd", "length": 1}]}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Locations", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}},
        {"type": "Location", "fields": {"LockColor": [0.3, 0.3, 0.4]}}], "children": []}]}
  ]})");
  // The index 2 relies on Canvas being the third object. The reference stays good because nothing
  // is added to the outer lists while the loop writes through it.
  json& panel = scene["objects"][2]["children"][0];
  for (int n = 0; n < 3; ++n) {
    json entry = json::parse(R"({"components": [{"type": "UiRect", "fields": {"size": [900, 400]}}], "children": [
        {"name": "Title"}, {"name": "Frame", "children": [{"name": "Picture", "components": [{"type": "Image"}]}]},
        {"name": "Select", "components": [{"type": "UiRect", "fields": {"size": [300, 150]}}, {"type": "Image"},
          {"type": "Button", "fields": {"component": "Location", "method": "Select"}}]},
        {"name": "Lock"}]})");
    entry["name"] = "Entry" + std::to_string(n);
    // Entries are 400 high and 500 apart, so they never overlap and a tap meets one entry only: y
    // is 500, 0 and -500.
    entry["position"] = {0, 500 - 500 * n, 0};
    // Child 2 is Select and its component 2 is the Button, so both orders in the JSON above
    // matter.
    entry["children"][2]["components"][2]["fields"]["target"] = {{"ref", "Canvas/Locations"}};
    // The three buttons call the same method; this number alone tells it which entry was chosen.
    entry["children"][2]["components"][2]["fields"]["intArgument"] = n;
    panel["children"].push_back(entry);
    // Pushed in the order of n, so that an entry's place in the list equals its button's
    // intArgument.
    panel["components"][1]["fields"]["LocationO"].push_back({{"ref", "Canvas/Locations/Entry" + std::to_string(n)}});
  }
  return scene.dump();
}

class LocationPanel : public ::testing::Test {
 protected:
  // Pulses from loading are dropped, so the tests count only those of their own taps. A failed
  // load ends this helper but not the test that called it.
  void Open() {
    ASSERT_EQ(game.LoadInline(Fixture()), "");
    game.RunFrames(1);
    game.haptics.pulses.clear();
  }
  SceneObject* Entry(int n) { return game.Find("Canvas")->FindByPath("Locations/Entry" + std::to_string(n)); }
  bool Selectable(int n) { return Entry(n)->FindByPath("Select")->GetComponent<Button>()->interactable; }
  Color Tint(int n) { return Entry(n)->FindByPath("Frame/Picture")->GetComponent<Image>()->color; }
  std::string Transition() { return game.Find("Trans")->GetComponent<AnimationController>()->CurrentState(); }

  TestGame game;
};

TEST_F(LocationPanel, ANewPlayerHasOnlyTheBeach) {
  Open();  // the controller's first run opens the beach
  EXPECT_TRUE(Selectable(0));
  // An open entry's picture keeps the default colour; only locked ones take the lock tint.
  EXPECT_EQ(Tint(0), Color{});
  EXPECT_FALSE(Entry(0)->FindByPath("Lock")->ActiveSelf());
  for (int n : {1, 2}) {
    EXPECT_FALSE(Selectable(n)) << n;
    EXPECT_EQ(Tint(n), kLocked) << n;
    EXPECT_TRUE(Entry(n)->FindByPath("Lock")->ActiveSelf()) << n;
  }
  // A locked entry cannot be chosen.
  game.TapUi(*Entry(2)->FindByPath("Select"));
  EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), 0);
  EXPECT_TRUE(game.haptics.pulses.empty());
}

TEST_F(LocationPanel, ChoosingTheCurrentLocationIsALightPulseOnly) {
  Open();
  game.TapUi(*Entry(0)->FindByPath("Select"));
  // Comparing the whole list checks the number of pulses as well as their kind, so a second pulse
  // would fail.
  EXPECT_EQ(game.haptics.pulses, std::vector<HapticPulse>{HapticPulse::Light});
  EXPECT_EQ(Transition(), "Idle");
  EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), 0);
}

TEST_F(LocationPanel, ChoosingAnotherOpenLocationStoresItAndPlaysTheTransition) {
  game.save.SetInt(save_keys::SceneUnlock(1), 1);
  Open();
  EXPECT_TRUE(Selectable(1));
  // Unlocking goes place by place: the key for 1 leaves 2 closed.
  EXPECT_FALSE(Selectable(2));
  game.TapUi(*Entry(1)->FindByPath("Select"));
  EXPECT_EQ(game.haptics.pulses, std::vector<HapticPulse>{HapticPulse::Warning});
  EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), 1);
  EXPECT_EQ(Transition(), "TransEnd");
  // The beach stays open to come back to.
  EXPECT_TRUE(Selectable(0));
}

// Only x and z are taken from the object tagged Player: from (3, 8, -2) the shadow, itself at
// height 0.05, goes to (3, 0.05, -2).
TEST(PlayerLocationTest, KeepsItsHeightUnderTheSeagull) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Seagull", "tag": "Player", "position": [3, 8, -2]},
    {"name": "Shadow", "position": [0, 0.05, 0], "components": [{"type": "PlayerLocation"}]}]})"),
            "");
  game.RunFrames(1);
  SceneObject* shadow = game.Find("Shadow");
  EXPECT_EQ(shadow->transform.Position(), Vec3(3.0f, 0.05f, -2.0f));
  // The height changes too, from 8 to 2, so a shadow that followed it up or down would be caught.
  game.Find("Seagull")->transform.localPosition = {-7.0f, 2.0f, 11.5f};
  game.RunFrames(1);
  EXPECT_EQ(shadow->transform.Position(), Vec3(-7.0f, 0.05f, 11.5f));
}

}  // namespace
}  // namespace sg
