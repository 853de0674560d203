// The arrow at the screen's edge that points at an object out of view: where it goes for points off each
// side, behind the camera and on screen, and in a scene, that it comes and goes with the object's view.
#include "game/seagull/TargetPointer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using namespace fixture;

TEST(TargetPointerTest, SitsAtTheEdgeTowardAPointOffScreen) {
  const Vec2 screen{540.0f, 960.0f};  // half the canvas: canvas points are twice the pixels
  constexpr float kMargin = 100.0f;
  struct Case {
    const char* what;
    Vec3 at;  // pixels and depth
    bool shown;
    Vec2 canvasPoint;  // where the arrow sits
    float degrees;     // which way it points
  };
  const Case cases[] = {
      {"on screen", {270, 480, 5}, false, {}, 0},
      {"inside the margin is on screen", {20, 480, 5}, false, {}, 0},
      {"just off the left", {-5, 480, 5}, true, {100, 960}, 180},
      {"off the right", {900, 480, 5}, true, {980, 960}, 0},
      {"above", {270, 2000, 5}, true, {540, 1820}, 90},
      {"below and left: the way there leaves by the left edge", {-270, -480, 5}, true, {100, 177.8f}, -119.36f},
      {"behind the camera: mirrored", {400, 480, -5}, true, {100, 960}, 180},
  };
  for (const Case& c : cases) {
    Vec2 point{-1.0f};
    float degrees = 999.0f;
    const bool shown = TargetPointer::EdgePlacement(c.at, screen, kMargin, point, degrees);
    EXPECT_EQ(shown, c.shown) << c.what;
    if (!c.shown || !shown) continue;
    EXPECT_NEAR(point.x, c.canvasPoint.x, 0.5f) << c.what;
    EXPECT_NEAR(point.y, c.canvasPoint.y, 0.5f) << c.what;
    EXPECT_NEAR(degrees, c.degrees, 0.5f) << c.what;
  }
}

TEST(TargetPointerTest, ShowsWhileTheObjectIsOutOfViewAndPointsAtIt) {
  TestGame game;
  json camera = Obj("Main Camera", {0, 0, -10}, {Comp("Camera", {{"fieldOfView", 60}})});
  camera["tag"] = "MainCamera";
  json pointer = UiElement("TargetPointer", {0, 0}, {100, 100},
                           {Comp("TargetPointer", {{"Target", Ref("Person")}, {"offset", 0}})},
                           {Hidden(UiElement("Arrow", {0, 0}, {100, 100}, {Comp("Image")}))});
  ASSERT_EQ(game.LoadInline(SceneText({camera, Obj("Person"), Obj("Canvas", Vec3(0.0f), {Comp("Canvas")}, {pointer})})),
            "");
  SceneObject* person = game.Find("Person");
  SceneObject& holder = *game.Find("TargetPointer");
  auto arrowShown = [&] { return game.Find("Arrow") != nullptr; };

  game.RunFrames(1);
  EXPECT_FALSE(arrowShown()) << "in the middle of the view";
  person->transform.SetPosition({40.0f, 0.0f, 0.0f});
  game.RunFrames(1);
  ASSERT_TRUE(arrowShown()) << "far off to the right";
  EXPECT_GT(UiRect::CanvasPosition(holder).x, 900.0f) << "at the right edge";
  EXPECT_NEAR(holder.transform.LocalEulerAngles().z, 0.0f, 1.0f) << "pointing right";
  person->transform.SetPosition({0.0f, 0.0f, -30.0f});
  game.RunFrames(1);
  EXPECT_TRUE(arrowShown()) << "behind the camera";
  holder.GetComponent<TargetPointer>()->Target = nullptr;
  game.RunFrames(1);
  EXPECT_FALSE(arrowShown()) << "nothing to point at";
}

}  // namespace
}  // namespace sg
