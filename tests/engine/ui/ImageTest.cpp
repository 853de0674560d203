// Which part of an image its fill draws: horizontal and vertical from either side, radial from each
// origin in both turnings, and the limits of the amount; an unknown fill method is logged.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

TEST(UiImage, FillDrawsThePartTheMethodOriginAndAmountSay) {
  struct Case {
    const char* method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 uv;
    bool filled;
  };
  const Case cases[] = {
      {"None", 0, true, 0.0f, {0.9f, 0.9f}, true},  // no fill: the amount is ignored
      {"Horizontal", 0, true, 0.3f, {0.2f, 0.5f}, true},
      {"Horizontal", 0, true, 0.3f, {0.4f, 0.5f}, false},
      {"Horizontal", 1, true, 0.3f, {0.8f, 0.5f}, true},  // from the right
      {"Horizontal", 1, true, 0.3f, {0.6f, 0.5f}, false},
      {"Vertical", 0, true, 0.5f, {0.5f, 0.4f}, true},
      {"Vertical", 0, true, 0.5f, {0.5f, 0.6f}, false},
      {"Vertical", 1, true, 0.5f, {0.5f, 0.6f}, true},     // from the top
      {"Horizontal", 0, true, 0.0f, {0.0f, 0.5f}, false},  // empty is empty, even at the edge
      {"Horizontal", 0, true, 1.5f, {1.0f, 0.5f}, true},   // clamped to full
      // Radial from the bottom, clockwise: a quarter covers the bottom-left quadrant.
      {"Radial", 0, true, 0.25f, {0.2f, 0.3f}, true},
      {"Radial", 0, true, 0.25f, {0.8f, 0.3f}, false},
      {"Radial", 0, false, 0.25f, {0.8f, 0.3f}, true},  // counter-clockwise: bottom-right
      {"Radial", 2, true, 0.25f, {0.8f, 0.7f}, true},   // from the top, clockwise: top-right
      {"Radial", 1, true, 0.25f, {0.7f, 0.2f}, true},   // from the right, clockwise: bottom-right
      {"Radial", 3, true, 0.25f, {0.3f, 0.8f}, true},   // from the left, clockwise: top-left
      {"Radial", 0, true, 0.75f, {0.8f, 0.3f}, false},  // the last quarter is still open
      {"Radial", 0, true, 1.0f, {0.8f, 0.3f}, true},
  };
  for (const Case& c : cases) {
    Image image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    EXPECT_EQ(image.IsFilledAt(c.uv), c.filled)
        << c.method << " origin " << c.origin << " amount " << c.amount << " at " << c.uv.x << "," << c.uv.y;
  }
}

TEST(UiImage, AnUnknownFillMethodIsLoggedAndDrawnWhole) {
  TestGame game;
  SceneObject& o = game.ActiveScene().CreateObject("Bar");
  o.SetActive(false);
  Image& image = o.AddComponent<Image>();
  image.fillMethod = "Radial360";
  image.fillAmount = 0.0f;
  o.SetActive(true);
  EXPECT_TRUE(game.log.Contains("Image on \"Bar\": unknown fillMethod \"Radial360\""));
  EXPECT_TRUE(image.IsFilledAt({0.5f, 0.5f}));
}

}  // namespace
}  // namespace sg
