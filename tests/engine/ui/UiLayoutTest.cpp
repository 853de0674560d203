// Where elements sit: the canvas on screens of other shapes (letterboxing), rectangles from anchor, pivot,
// position, parents, scale and rotation, moving an element to a canvas point, and which element is topmost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

// Wide enough for float rounding on coordinates up to about two thousand, and far below a pixel.
constexpr float kEps = 1e-3f;

// The position is the offset from the anchor point in the parent to the element's own pivot, both
// given as fractions of a size from the lower left.
SceneObject& AddElement(Scene& scene, SceneObject& parent, const std::string& name, Vec2 size, Vec2 anchor,
                        Vec2 pivot, Vec2 position) {
  SceneObject& o = scene.CreateObject(name, &parent);
  UiRect& r = o.AddComponent<UiRect>();
  r.size = size;
  r.anchor = anchor;
  r.pivot = pivot;
  o.transform.localPosition = Vec3(position, 0.0f);
  return o;
}

// A failed placement is recorded with the element's name but does not stop the test. The bounds
// are upright even for a turned element, so they can be compared as a plain minimum and maximum.
UiBox BoundsOf(const SceneObject& o) {
  UiPlacement p;
  EXPECT_TRUE(UiRect::Place(o, p)) << o.name;
  return p.Bounds();
}

TEST(UiLayout, CanvasFitsAndCentresOnAnyScreen) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 offset;
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the rest is split into two
  // equal bars. For 1080x1080 that is 1080 / 1920 = 0.5625; the canvas is then 607.5 wide and each
  // bar (1080 - 607.5) / 2 = 236.25.
  const Case cases[] = {
      {{1080, 1920}, 1.0f, {0, 0}},        // the reference screen
      {{540, 960}, 0.5f, {0, 0}},          // same shape, smaller
      {{2160, 1920}, 1.0f, {540, 0}},      // wider: bars left and right
      {{1080, 2400}, 1.0f, {0, 240}},      // taller: bars above and below
      {{1080, 1080}, 0.5625f, {236.25f, 0}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    const CanvasMapping m = CanvasMapping::ForScreen(c.screen);
    EXPECT_NEAR(m.scale, c.scale, kEps) << what;
    EXPECT_TRUE(VecNear(m.offset, c.offset, kEps)) << what;
    EXPECT_TRUE(VecNear(m.ToScreen({540, 960}), c.screen * 0.5f, kEps)) << what + " centre";
    // The point lies off the centre and differs in x and y, so a swapped axis or a forgotten
    // offset would not cancel out.
    EXPECT_TRUE(VecNear(m.ToCanvas(m.ToScreen({123, 1700})), {123, 1700}, kEps)) << what + " round trip";
  }
  // A screen without size has scale 0, and dividing by it would give infinity. The mapping has to
  // answer with the origin instead.
  EXPECT_EQ(CanvasMapping::ForScreen({0, 0}).ToCanvas({10, 10}), Vec2(0.0f));
}

TEST(UiLayout, RectanglesFollowAnchorPivotPositionAndParents) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.transform.localPosition = Vec3(77, 88, 0);  // a canvas ignores its own transform

  SceneObject& centred = AddElement(scene, canvas, "centred", {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  SceneObject& corner = AddElement(scene, canvas, "corner", {200, 100}, {0, 0}, {0, 0}, {10, 20});
  // The anchor is the canvas corner (1080, 1920). The offset puts the pivot at (1070, 1900), and
  // since the pivot is the element's own top right corner, the rectangle reaches back to (870,
  // 1800).
  SceneObject& topRight = AddElement(scene, canvas, "topRight", {200, 100}, {1, 1}, {1, 1}, {-10, -20});
  SceneObject& panel = AddElement(scene, canvas, "panel", {400, 400}, {0, 0}, {0, 0}, {100, 100});
  // The panel spans 100..500 both ways, so its right middle is (500, 300). The element is centred
  // there and sticks out over the panel's edge by half its width, which is allowed.
  SceneObject& inPanel = AddElement(scene, panel, "inPanel", {50, 50}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0});
  SceneObject& group = scene.CreateObject("group", &panel);  // no UiRect: covers its parent
  SceneObject& inGroup = AddElement(scene, group, "inGroup", {10, 10}, {0, 0}, {0, 0}, {0, 0});
  SceneObject& scaled = AddElement(scene, canvas, "scaled", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  scaled.transform.localScale = Vec3(2, 2, 1);
  // The anchor is the parent's top right, (50, 50) from its centre, and the offset makes it (60,
  // 50). Doubled and added to (540, 960) this gives the centre (660, 1060), with a half size of
  // 10.
  SceneObject& inScaled = AddElement(scene, scaled, "inScaled", {10, 10}, {1, 1}, {0.5f, 0.5f}, {10, 0});
  SceneObject& turned = AddElement(scene, canvas, "turned", {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  // A quarter turn about the centred pivot swaps the sides, so the bounds are 100 wide and 200
  // high around (540, 960).
  turned.transform.SetLocalEulerAngles({0, 0, 90});

  struct Case {
    const SceneObject* element;
    UiBox expected;
  };
  const Case cases[] = {
      {&canvas, {{0, 0}, {1080, 1920}}},
      {&centred, {{440, 910}, {640, 1010}}},
      {&corner, {{10, 20}, {210, 120}}},
      {&topRight, {{870, 1800}, {1070, 1900}}},
      {&inPanel, {{475, 275}, {525, 325}}},
      {&inGroup, {{100, 100}, {110, 110}}},
      {&inScaled, {{650, 1050}, {670, 1070}}},  // (50, 50) + (10, 0) from the centre, all doubled
      {&turned, {{490, 860}, {590, 1060}}},
  };
  for (const Case& c : cases) {
    const UiBox b = BoundsOf(*c.element);
    EXPECT_TRUE(VecNear(b.min, c.expected.min, kEps)) << c.element->name + " min";
    EXPECT_TRUE(VecNear(b.max, c.expected.max, kEps)) << c.element->name + " max";
  }
  SceneObject& outside = scene.CreateObject("outside");
  UiPlacement p;
  // An object with no canvas above it has no place, and the caller learns this from the result, so
  // it must be checked before the placement is used.
  EXPECT_FALSE(UiRect::Place(outside, p));
}

TEST(UiLayout, SetCanvasPositionPutsThePivotThereUnderAnyParent) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // An uneven scale together with a turn makes the order of undoing them matter: a wrong order
  // would miss the target, which it would not with an even scale.
  SceneObject& parent = AddElement(scene, canvas, "parent", {300, 200}, {0.2f, 0.7f}, {0.3f, 0.6f}, {40, -30});
  parent.transform.localScale = Vec3(1.5f, 0.5f, 1);
  parent.transform.SetLocalEulerAngles({0, 0, 30});
  // Pivot and anchor are opposite corners, so confusing the two would move the element visibly
  // away from the target.
  SceneObject& child = AddElement(scene, parent, "child", {20, 20}, {1, 0}, {0, 1}, {5, 5});

  // The last target lies outside the canvas, as positions are not held within its edges.
  for (Vec2 target : {Vec2(100, 1800), Vec2(540, 960), Vec2(-50, 0)}) {
    UiRect::SetCanvasPosition(child, target);
    EXPECT_TRUE(VecNear(UiRect::CanvasPosition(child), target, kEps)) << "pivot at " + std::to_string(target.x);
  }
  UiRect::SetCanvasPosition(parent, {200, 300});
  EXPECT_TRUE(VecNear(UiRect::CanvasPosition(parent), {200, 300}, kEps)) << "parent";

  game.engine.screenSize = {540, 960};
  // Depends on the screen size set just above: (270, 480) divided by the scale 0.5 is the canvas
  // point (540, 960).
  UiRect::SetScreenPosition(child, {270, 480});
  EXPECT_TRUE(VecNear(UiRect::CanvasPosition(child), {540, 960}, kEps)) << "screen point on a half-size screen";
}

// The canvas with the higher sort order wins first; within a canvas a later sibling lies above an
// earlier one, and a child above its parent. Elements that do not catch the pointer are passed
// over, and the search goes on below them.
TEST(UiLayout, TheTopmostCatchingElementIsHit) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& back = AddElement(scene, canvas, "back", {600, 600}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  back.AddComponent<Image>();
  SceneObject& front = AddElement(scene, back, "front", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  front.AddComponent<Image>().color.a = 0.0f;  // transparent still catches
  // This one, "hidden" and "noRay" have the same size and place as "back" and come after it. If
  // any of them caught the pointer, the rows expecting "front" and "back" would fail.
  SceneObject& label = AddElement(scene, canvas, "label", {600, 600}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  label.AddComponent<Text>();                   // later, but text lets the pointer through
  SceneObject& hidden = AddElement(scene, canvas, "hidden", {600, 600}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  SceneObject& noRay = AddElement(scene, canvas, "noRay", {600, 600}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  noRay.AddComponent<Image>().raycastTarget = false;

  SceneObject& overlayCanvas = scene.CreateObject("Overlay");
  overlayCanvas.AddComponent<Canvas>().sortOrder = 1;
  SceneObject& overlay = AddElement(scene, overlayCanvas, "overlay", {100, 100}, {0, 0}, {0, 0}, {300, 700});
  overlay.AddComponent<Image>();
  // Made after the overlay, but drawn below it.
  SceneObject& lowCanvas = scene.CreateObject("Low");
  lowCanvas.AddComponent<Canvas>().sortOrder = -1;
  SceneObject& low = AddElement(scene, lowCanvas, "low", {1080, 1920}, {0, 0}, {0, 0}, {0, 0});
  low.AddComponent<Image>();
  game.RunFrames(1);

  struct Case {
    Vec2 screen;
    const char* expected;
  };
  // "front" covers only x 490..590, so x 300 falls through to "back". (320, 720) is inside both
  // "back" and the overlay's 300..400 by 700..800, and the sort order decides. (1000, 100) is
  // covered by "low" alone.
  const Case cases[] = {
      {{540, 960}, "front"}, {{300, 960}, "back"}, {{320, 720}, "overlay"}, {{1000, 100}, "low"},
  };
  for (const Case& c : cases) {
    SceneObject* hit = UiSystem::ElementAt(game.engine, c.screen);
    // Stops here on a miss, because the next line reads the name through the pointer.
    ASSERT_NE(hit, nullptr) << c.expected;
    EXPECT_EQ(hit->name, c.expected);
  }
  lowCanvas.SetActive(false);
  // Asked without a frame in between: the hidden canvas must drop out of the search at once,
  // leaving nothing at this point.
  EXPECT_EQ(UiSystem::ElementAt(game.engine, {1000, 100}), nullptr);
  game.input.PointerPress({540, 960});
  game.RunFrames(1);
  EXPECT_TRUE(UiSystem::IsPointerOverUi(game.engine));
  game.input.PointerMove({1000, 100});
  game.RunFrames(1);
  // The pointer is still held from the press over "front", yet the answer changes with the move:
  // it tells where the pointer is now.
  EXPECT_FALSE(UiSystem::IsPointerOverUi(game.engine));
}

}  // namespace
}  // namespace sg
