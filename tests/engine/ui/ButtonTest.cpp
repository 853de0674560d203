// Buttons through real input: a click is a press and a release over the same interactable button; the
// handler bound by name in the scene gets the argument of its method's kind; what lies on top blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Notes every handler call as "<method>(<argument>)".
class UiClickProbe : public Component {
 public:
  // Grows with every handler call and is emptied by hand, so a test that does not clear it must
  // compare against the running total.
  std::vector<std::string> calls;
  void Plain() { calls.push_back("Plain()"); }
  void TakeInt(int v) { calls.push_back("TakeInt(" + std::to_string(v) + ")"); }
  void TakeFloat(float v) { calls.push_back("TakeFloat(" + std::to_string(v) + ")"); }
  void TakeBool(bool v) { calls.push_back(v ? "TakeBool(true)" : "TakeBool(false)"); }
  void TakeText(std::string v) { calls.push_back("TakeText(" + v + ")"); }
  // A handle whose object is absent is written as "null" instead of being followed, so a missing
  // argument shows up as a failed comparison.
  void TakeObject(Handle<SceneObject> o) { calls.push_back("TakeObject(" + (o ? o->name : "null") + ")"); }
};

// The strings given here are what the scene's "method" field and `button->method` are matched
// against. A handler missing from this list is reported in the log as "no method", even though the
// class has it.
SG_REGISTER_COMPONENT(UiClickProbe, t) {
  t.Method("Plain", &UiClickProbe::Plain);
  t.Method("TakeInt", &UiClickProbe::TakeInt);
  t.Method("TakeFloat", &UiClickProbe::TakeFloat);
  t.Method("TakeBool", &UiClickProbe::TakeBool);
  t.Method("TakeText", &UiClickProbe::TakeText);
  t.Method("TakeObject", &UiClickProbe::TakeObject);
}

// A second type with a handler of the same name, beside the first on the target.
class UiClickOther : public Component {
 public:
  // A counter is enough here, as the handler takes no argument and the test only asks whether this
  // component was called beside the probe.
  int plain = 0;
  void Plain() { ++plain; }
};

SG_REGISTER_COMPONENT(UiClickOther, t) { t.Method("Plain", &UiClickOther::Plain); }

// "Play" covers canvas x 440..640, y 910..1010; its label sits inside it. "Panel" (hidden) covers it.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "UiClickProbe"}, {"type": "UiClickOther"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "UiRect", "fields": {"size": [200, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"target": {"ref": "Receiver"}, "component": "UiClickProbe", "method": "Plain"}}],
     "children": [
      {"name": "Label", "components": [
        {"type": "UiRect", "fields": {"size": [150, 60]}}, {"type": "Text", "fields": {"text": "Play"}}]}]},
    {"name": "Panel", "active": false, "components": [
      {"type": "UiRect", "fields": {"size": [1080, 600]}}, {"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}
  ]}
]})";

// The centre of the 1080x1920 canvas, which is also the centre of "Play". `kOffPlay` at y 1300
// lies above the button's top edge at 1010 and above the hidden panel's too, which ends at 960 +
// 300 = 1260.
constexpr Vec2 kOnPlay{540, 960};
constexpr Vec2 kOffPlay{540, 1300};

class UiButton : public ::testing::Test {
 protected:
  // `LoadInline` hands back an error text, and empty means loaded. The assertion leaves SetUp
  // before the lookups below can follow an object that was never made. Both pointers are borrowed
  // from the loaded scene and hold only as long as it does.
  void SetUp() override {
    InstallUi(game.engine);
    ASSERT_EQ(game.LoadInline(kMenu), "");
    probe = game.Find("Receiver")->GetComponent<UiClickProbe>();
    button = game.Find("Play")->GetComponent<Button>();
  }
  size_t Clicks() const { return probe->calls.size(); }

  TestGame game;
  UiClickProbe* probe = nullptr;
  Button* button = nullptr;
};

// A click needs the press and the release on the button; where the pointer wandered in between
// does not matter. That is why sliding off and back still counts, while sliding on from outside
// does not.
TEST_F(UiButton, ClicksOnlyOnReleaseOverTheSameButton) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the others, release at the last
    size_t clicks;
  };
  // (600, 990) in the last row is another point than the press, yet inside x 440..640 and y
  // 910..1010: the rule compares buttons, not positions.
  const Case cases[] = {
      {"tap", {kOnPlay}, 1},
      {"tap on the label", {{520, 950}}, 1},
      {"tap beside", {kOffPlay}, 0},
      {"press on, release off", {kOnPlay, kOffPlay}, 0},
      {"press off, slide on, release on", {kOffPlay, kOnPlay}, 0},
      {"press on, slide off and back", {kOnPlay, kOffPlay, {600, 990}}, 1},
  };
  for (const Case& c : cases) {
    // All rows share one scene and one probe, so without this the clicks of earlier rows would be
    // added to the later ones.
    probe->calls.clear();
    game.input.PointerPress(c.path.front());
    game.RunFrames(1);
    // Starts at the second point because the first was the press. A path of one point skips the
    // loop and becomes a plain tap. Each move gets its own frame, so the button sees every point
    // on the way.
    for (size_t i = 1; i < c.path.size(); ++i) {
      game.input.PointerMove(c.path[i]);
      game.RunFrames(1);
    }
    EXPECT_EQ(Clicks(), 0u) << c.name << ": nothing before the release";
    game.PointerUp();
    EXPECT_EQ(Clicks(), c.clicks) << c.name;
  }
}

TEST_F(UiButton, ANonInteractableButtonIsSilent) {
  struct Case {
    bool atPress, atRelease;
    size_t clicks;
  };
  // Both moments have to be interactable. The last row matters most: switching the button on
  // during a press that began while it was off must not bring that press to life.
  const Case cases[] = {{true, true, 1}, {false, false, 0}, {true, false, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    probe->calls.clear();
    button->interactable = c.atPress;
    game.PointerDown(kOnPlay);
    button->interactable = c.atRelease;
    game.PointerUp();
    EXPECT_EQ(Clicks(), c.clicks) << "interactable at press " << c.atPress << ", at release " << c.atRelease;
  }
  button->interactable = false;
  // Calling `Click()` from code obeys the same flag as the pointer and says so by returning false,
  // so callers can tell that no handler ran.
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(Clicks(), 0u);
}

// Pressed follows where the held pointer is now, not only where it went down: it drops when the
// pointer leaves, returns when the pointer comes back, and ends with the release.
TEST_F(UiButton, PressedShowsWhileHeldOverTheButton) {
  game.PointerDown(kOnPlay);
  EXPECT_TRUE(button->Pressed());
  game.input.PointerMove(kOffPlay);
  game.RunFrames(1);
  EXPECT_FALSE(button->Pressed());
  game.input.PointerMove(kOnPlay);
  game.RunFrames(1);
  EXPECT_TRUE(button->Pressed());
  game.PointerUp();
  EXPECT_FALSE(button->Pressed());
}

// The calls are not cleared in this test, so the expected count is a running total: 0 while
// blocked, 1 after the tap that gets through, and still 1 for each later step that must add
// nothing.
TEST_F(UiButton, WhatLiesOnTopTakesThePress) {
  SceneObject* panel = game.Find("Canvas")->FindChild("Panel");
  // The panel follows "Play" among the canvas's children and so lies above it. Its 600 height
  // spans y 660..1260, which takes in the tap at 960.
  panel->SetActive(true);  // a transparent full-width panel over the button
  game.Tap(kOnPlay);
  EXPECT_EQ(Clicks(), 0u) << "the panel blocks";
  panel->GetComponent<Image>()->raycastTarget = false;
  game.Tap(kOnPlay);
  EXPECT_EQ(Clicks(), 1u) << "a panel that lets the pointer through";
  // The image still lets the pointer through at this point, so it is the button component itself
  // that now catches the tap.
  panel->AddComponent<Button>().interactable = false;
  game.Tap(kOnPlay);
  EXPECT_EQ(Clicks(), 1u) << "a non-interactable button on top blocks too";
  // With the panel gone the next press reaches "Play" again, which the hiding check below depends
  // on.
  panel->SetActive(false);

  // Hiding the button while it is held drops the press: showing it again before the release clicks nothing.
  game.PointerDown(kOnPlay);
  button->Object().SetActive(false);
  // One frame passes while the button is hidden, so the interface runs with the button gone before
  // it is shown again under the held pointer.
  game.RunFrames(1);
  button->Object().SetActive(true);
  game.PointerUp();
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(UiButton, TheHandlerGetsTheArgumentOfItsMethodsKind) {
  struct Case {
    const char* method;
    const char* expected;
  };
  const Case cases[] = {
      {"Plain", "Plain()"},           {"TakeInt", "TakeInt(7)"},       {"TakeFloat", "TakeFloat(2.500000)"},
      {"TakeBool", "TakeBool(true)"}, {"TakeText", "TakeText(Egypt)"}, {"TakeObject", "TakeObject(Panel)"},
  };
  // Every argument is filled at once and each has a distinct value, so a handler given the wrong
  // kind would note a different text. `std::to_string` prints six decimals, hence 2.500000 in the
  // table.
  button->intArgument = 7;
  button->floatArgument = 2.5f;
  button->boolArgument = true;
  button->textArgument = "Egypt";
  button->objectArgument = game.Find("Canvas")->FindChild("Panel");
  for (const Case& c : cases) {
    probe->calls.clear();
    // The name is changed between taps on a live button, so it has to be looked up again and not
    // kept from the first click.
    button->method = c.method;
    game.Tap(kOnPlay);
    // Stops the test when nothing was called, because the next line reads the first entry.
    ASSERT_EQ(Clicks(), 1u) << c.method;
    EXPECT_EQ(probe->calls[0], c.expected);
  }
}

TEST_F(UiButton, TheComponentNameChoosesAmongSameNamedHandlers) {
  auto* other = game.Find("Receiver")->GetComponent<UiClickOther>();
  game.Tap(kOnPlay);
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_EQ(other->plain, 0);
  // An empty component name no longer picks one type, so a single tap runs "Plain" on both
  // components of the target: the probe goes from 1 to 2 and the other from 0 to 1.
  button->component.clear();
  game.Tap(kOnPlay);
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_EQ(other->plain, 1);

  // A name that matches nothing is reported in the log with the button, method and target, and no
  // handler runs. A button without a target takes the same path, with "no target" in place of the
  // object's name.
  button->method = "Missing";
  game.Tap(kOnPlay);
  EXPECT_TRUE(game.log.Contains("Button \"Play\": no method \"Missing\" on \"Receiver\""));
  button->target.Reset();
  button->method = "Plain";
  game.Tap(kOnPlay);
  EXPECT_TRUE(game.log.Contains("Button \"Play\": no method \"Plain\" on no target"));
  EXPECT_EQ(Clicks(), 2u);
}

TEST_F(UiButton, PressesMapThroughTheLetterbox) {
  struct Case {
    Vec2 screen, tap;
    size_t clicks;
  };
  const Case cases[] = {
      {{540, 960}, {270, 480}, 1},     // half size: the canvas centre is the screen centre
      {{2160, 1920}, {1080, 960}, 1},  // bars left and right
      {{2160, 1920}, {540, 960}, 0},   // the screen point (540, 960) is the canvas point (0, 960)
      {{1080, 2400}, {540, 1200}, 1},
  };
  // Taps are given in screen pixels and mapped back by taking off the bars and dividing by the
  // scale. On 1080x2400 the bars are 240 high, so y 1200 becomes 960 and hits; on 540x960 the
  // point (270, 480) is divided by 0.5 and lands on (540, 960).
  for (const Case& c : cases) {
    probe->calls.clear();
    game.engine.screenSize = c.screen;
    game.Tap(c.tap);
    EXPECT_EQ(Clicks(), c.clicks) << c.screen.x << "x" << c.screen.y << " tap " << c.tap.x << "," << c.tap.y;
  }
}

}  // namespace
}  // namespace sg
