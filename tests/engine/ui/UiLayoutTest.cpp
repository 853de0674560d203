// The layout report: where the engine draws each active button and text, in top-down screen pixels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// "Play" sits 300 canvas units above the centre, pivot at its bottom-left; "Gone" is inactive.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "position": [0, 300, 0], "components": [
      {"type": "UiRect", "fields": {"size": [200, 100], "pivot": [0, 0]}},
      {"type": "Image"}, {"type": "Button"}],
     "children": [
      {"name": "Label", "components": [{"type": "UiRect", "fields": {"size": [150, 60]}},
                                       {"type": "Text", "fields": {"text": "Play"}}]}]},
    {"name": "Gone", "active": false, "components": [{"type": "UiRect"}, {"type": "Button"}]},
    {"name": "Backdrop", "components": [{"type": "UiRect"}, {"type": "Image"}]}
  ]}
]})";

struct Rect {
  float left, top, width, height;
};

TEST(UiLayoutTest, ReportsActiveButtonsAndTextsWhereTheCanvasMappingDrawsThem) {
  struct Case {
    const char* name;
    Vec2 screen;
    Rect play;  // expected, pixels from the top-left
  };
  // 1080 x 1920 is the canvas itself; 412 x 915 letterboxes it top and bottom (scale 412/1080, 91.3 px bars);
  // 1080 x 1080 puts bars at the sides (scale 0.5625, 236.25 px bars).
  const float phone = 412.0f / 1080.0f, bar = (915.0f - 1920.0f * phone) / 2.0f;
  const Case cases[] = {
      {"the canvas", {1080, 1920}, {540, 560, 200, 100}},
      {"a tall phone", {412, 915}, {540 * phone, bar + 560 * phone, 200 * phone, 100 * phone}},
      {"a square", {1080, 1080}, {236.25f + 540 * 0.5625f, 560 * 0.5625f, 200 * 0.5625f, 100 * 0.5625f}},
  };
  for (const Case& c : cases) {
    TestGame game;
    InstallUi(game.engine);
    ASSERT_EQ(game.LoadInline(kMenu), "");
    game.engine.screenSize = c.screen;
    const UiLayout layout = UiLayout::Of(game.engine);
    ASSERT_EQ(layout.items.size(), 2u) << c.name << ": Play and its label; not Gone, not the bare image";
    const UiLayoutItem& play = layout.items[0];
    EXPECT_EQ(play.path, "Canvas/Play") << c.name;
    EXPECT_EQ(play.kind, "button") << c.name;
    EXPECT_TRUE(play.interactable) << c.name;
    EXPECT_NEAR(play.left, c.play.left, 0.01f) << c.name;
    EXPECT_NEAR(play.top, c.play.top, 0.01f) << c.name;
    EXPECT_NEAR(play.width, c.play.width, 0.01f) << c.name;
    EXPECT_NEAR(play.height, c.play.height, 0.01f) << c.name;
    const UiLayoutItem& label = layout.items[1];
    EXPECT_EQ(label.path, "Canvas/Play/Label") << c.name;
    EXPECT_EQ(label.kind, "text") << c.name;
    EXPECT_EQ(label.text, "Play") << c.name;
    // The label is centred in the button.
    EXPECT_NEAR(label.left + label.width / 2, play.left + play.width / 2, 0.01f) << c.name;
    EXPECT_NEAR(label.top + label.height / 2, play.top + play.height / 2, 0.01f) << c.name;
  }
}

TEST(UiLayoutTest, JsonCarriesTheScreenAndEachRectangle) {
  TestGame game;
  InstallUi(game.engine);
  ASSERT_EQ(game.LoadInline(kMenu), "");
  game.engine.screenSize = {1080, 1920};
  game.Find("Label")->SetActive(false);
  const nlohmann::json json = nlohmann::json::parse(UiLayout::Of(game.engine).ToJson());
  EXPECT_EQ(json["screen"], nlohmann::json::array({1080.0, 1920.0}));
  ASSERT_EQ(json["items"].size(), 1u);
  EXPECT_EQ(json["items"][0]["path"], "Canvas/Play");
  EXPECT_EQ(json["items"][0]["rect"], nlohmann::json::array({540.0, 560.0, 200.0, 100.0}));
}

}  // namespace
}  // namespace sg
