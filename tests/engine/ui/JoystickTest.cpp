// The floating joystick through real input: a table of drags gives the axes; they read 0 when released or
// hidden; the stick's centre is where the press went down; transparent images still work.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Drives a joystick with pointer events in screen pixels, so the canvas mapping, the hit area and
// the stick are tested together. The fixture builds one canvas with the stick's area, background
// and handle, and the tests share nothing beyond that. A pointer change is followed by a frame
// before the axes are compared. The expected positions take one pixel as one canvas unit, except
// in the test that halves the screen.
constexpr float kEps = 1e-4f;

SceneObject& AddElement(Scene& scene, SceneObject& parent, const std::string& name, Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<UiRect>().size = size;
  return o;
}

// The area is the lower half of the canvas (y below 960); the background is 200 wide: radius 100.
class UiJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallUi(game.engine);
    Scene& scene = game.ActiveScene();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = AddElement(scene, canvas, "Joystick", {1080, 960});
    // Anchor and pivot both at the bottom middle rest the 1080 x 960 rectangle on the canvas's
    // lower edge, so it spans y from 0 to 960: a press at y 500 lands inside, one at y 1500 does
    // not.
    area.GetComponent<UiRect>()->anchor = {0.5f, 0.0f};
    area.GetComponent<UiRect>()->pivot = {0.5f, 0.0f};
    stick = &area.AddComponent<Joystick>();
    background = &AddElement(scene, area, "Background", {200, 200});
    background->AddComponent<Image>().color.a = 0.0f;
    handle = &AddElement(scene, *background, "Handle", {80, 80});
    handle->AddComponent<Image>().color.a = 0.0f;
    game.RunFrames(1);
  }

  void Press(Vec2 screen) {
    game.input.PointerPress(screen);
    game.RunFrames(1);
  }
  void MoveTo(Vec2 screen) {
    game.input.PointerMove(screen);
    game.RunFrames(1);
  }
  // Checks the two single axes and the vector against the same numbers, so that they cannot drift
  // apart.
  void ExpectAxes(float h, float v, const std::string& what) {
    EXPECT_NEAR(stick->Horizontal(), h, kEps) << what;
    EXPECT_NEAR(stick->Vertical(), v, kEps) << what;
    EXPECT_NEAR(stick->Direction().x, h, kEps) << what;
    EXPECT_NEAR(stick->Direction().y, v, kEps) << what;
  }

  TestGame game;
  Joystick* stick = nullptr;
  SceneObject* background = nullptr;
  SceneObject* handle = nullptr;
};

TEST_F(UiJoystick, DragsGiveOffsetOverRadiusClampedToTheUnitCircle) {
  struct Case {
    Vec2 press, offset;
    float h, v;
  };
  // A drag of {-200, -200} is 282.8 long, and dividing by that length leaves -0.7071 on each axis.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{300, 500}, {0, 0}, 0, 0},
      {{300, 500}, {50, 0}, 0.5f, 0},
      {{300, 500}, {0, -100}, 0, -1},
      {{300, 500}, {-30, 40}, -0.3f, 0.4f},
      {{300, 500}, {60, 80}, 0.6f, 0.8f},
      {{300, 500}, {300, 400}, 0.6f, 0.8f},  // beyond the radius: same direction, length 1
      {{800, 100}, {-200, -200}, -d, -d},    // past the area's edge still counts
      {{800, 100}, {1000, 0}, 1, 0},
  };
  // The cases share one stick, so each pass ends with a release; the zero check at the next press
  // would show a tilt left over from the last case.
  for (const Case& c : cases) {
    const std::string what = "press " + std::to_string(c.press.x) + "," + std::to_string(c.press.y) + " drag " +
                             std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
    Press(c.press);
    ExpectAxes(0, 0, what + " at the press");
    // {300, 400} over the radius 100 is {3, 4}, of length 5, which is cut back to {0.6, 0.8}.
    MoveTo(c.press + c.offset);
    ExpectAxes(c.h, c.v, what);
    const Vec2 centre = UiRect::CanvasPosition(*background);
    EXPECT_NEAR(centre.x, c.press.x, kEps) << what << ": the background sits where the press went down";
    EXPECT_NEAR(centre.y, c.press.y, kEps) << what;
    const Vec2 knob = UiRect::CanvasPosition(*handle);
    // The clamped axes place the handle: the drag of {300, 400} from {300, 500} leaves it at {360,
    // 580}, though the pointer is at {600, 900}.
    EXPECT_NEAR(knob.x, c.press.x + 100 * c.h, kEps) << what << ": the handle stays within the radius";
    EXPECT_NEAR(knob.y, c.press.y + 100 * c.v, kEps) << what;
    game.PointerUp();
    ExpectAxes(0, 0, what + " after the release");
  }
}

TEST_F(UiJoystick, ReadsZeroWhileHiddenAndAPressOutsideItsAreaDoesNothing) {
  Press({300, 500});
  MoveTo({350, 500});
  ExpectAxes(0.5f, 0, "held");
  // No frame runs between hiding and reading, so the axes have to drop to 0 at once.
  stick->Object().SetActive(false);
  ExpectAxes(0, 0, "hidden");
  MoveTo({400, 500});
  stick->Object().SetActive(true);
  MoveTo({300, 600});
  ExpectAxes(0, 0, "shown again during the same press: the press was dropped");
  game.PointerUp();

  Press({300, 1500});  // above the area
  MoveTo({400, 1500});
  ExpectAxes(0, 0, "pressed outside the area");
  game.PointerUp();

  Press({300, 500});
  // The press was inside the area, so the 0 below comes from disabling the stick and not from
  // where the pointer is.
  stick->SetEnabled(false);
  MoveTo({400, 500});
  ExpectAxes(0, 0, "disabled");
  game.PointerUp();
}

TEST_F(UiJoystick, RadiusFollowsHandleRangeAndTheScreenScale) {
  stick->handleRange = 0.5f;            // radius 50 canvas units
  game.engine.screenSize = {540, 960};  // half size: 25 pixels are 50 canvas units
  Press({150, 250});
  // 15 pixels right and 20 down are {30, -40} canvas units, and over the radius 50 that is {0.6,
  // -0.8}.
  MoveTo({150 + 15, 250 - 20});
  ExpectAxes(0.6f, -0.8f, "half-size screen, half range");
  game.PointerUp();
}

TEST_F(UiJoystick, HarnessTiltsTheStickThroughRealInput) {
  game.HoldJoystick(*stick, {0.6f, -0.8f});
  ExpectAxes(0.6f, -0.8f, "held");
  game.PointerUp();
  ExpectAxes(0.0f, 0.0f, "released");
  // The tilt is given in axis units, not pixels; 3 asks for more than the stick can give and reads
  // as 1.
  game.HoldJoystick(*stick, {3.0f, 0.0f});
  ExpectAxes(1.0f, 0.0f, "saturated");
  game.PointerUp();
}

}  // namespace
}  // namespace sg
