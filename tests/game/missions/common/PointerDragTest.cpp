// The drag kit of the feeding, move-objects and sort-items missions: a held point stays under the finger
// (or, read at twice its depth, travels twice as far) at its depth, on screens of every shape, and the hold
// ends when the finger leaves the screen or there is no camera to see it.
#include "game/missions/common/PointerDrag.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

class PointerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& camera = game.ActiveScene().CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.localPosition = {1, 2, -3};
    camera.transform.SetLocalEulerAngles({30, 20, 0});
    camera.AddComponent<Camera>().fieldOfView = 70.0f;
    game.RunFrames(1);
  }
  Camera& Main() { return *Camera::Main(game.engine); }
  void PointerAt(Vec2 p) {
    game.input.PointerMove(p);
    game.RunFrames(1);
  }
  Vec3 Screen(Vec3 world) { return Main().WorldToScreenPoint(world); }
  TestGame game;
};

TEST_F(PointerDragTest, TheHeldPointFollowsTheFingerAtItsDepthOnEveryScreen) {
  for (const Vec2 size : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1920, 1080}, Vec2{333, 777}}) {
    for (const float scale : {1.0f, 2.0f}) {
      SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + ", depth x" + std::to_string(scale));
      game.engine.screenSize = size;
      const Vec3 object = Main().ScreenToWorldPoint(Vec3(size * Vec2(0.6f, 0.45f), 5.0f));
      const Vec3 seen = Screen(object);
      const Vec2 press = Vec2(seen) + Vec2(0.02f, -0.01f) * size;  // a little off its middle
      PointerAt(press);
      PointerDrag drag;
      ASSERT_TRUE(drag.Grab(game.engine, object, scale));
      EXPECT_NEAR(drag.Depth(), seen.z, 1e-4f);
      const Vec2 move = Vec2(-0.15f, 0.1f) * size;
      PointerAt(press + move);
      Vec3 to;
      ASSERT_TRUE(drag.Follow(game.engine, to));
      const Vec3 now = Screen(to);
      EXPECT_NEAR(now.z, seen.z, 1e-3f) << "at its depth";
      EXPECT_NEAR(glm::distance(Vec2(now), Vec2(seen) + scale * move), 0.0f, 1e-3f * size.y);
    }
  }
}

TEST_F(PointerDragTest, TheHoldEndsOffTheScreenAndNeedsACamera) {
  Vec3 to;
  const Vec3 object = Main().ScreenToWorldPoint({500, 900, 5});
  for (const Vec2 off : {Vec2{-1, 900}, Vec2{500, 1921}, Vec2{1081, 5}, Vec2{3, -2}}) {
    SCOPED_TRACE(std::to_string(off.x) + ", " + std::to_string(off.y));
    PointerAt({500, 900});
    PointerDrag drag;
    ASSERT_TRUE(drag.Grab(game.engine, object));
    PointerAt(off);
    EXPECT_FALSE(drag.Follow(game.engine, to));
    EXPECT_FALSE(drag.Held());
    EXPECT_FALSE(drag.Grab(game.engine, object)) << "nothing is taken off the screen";
    PointerAt({500, 900});
    EXPECT_FALSE(drag.Follow(game.engine, to)) << "back on the screen, the hold stays over";
  }
  PointerDrag drag;
  game.ActiveScene().Find("Main Camera")->SetActive(false);
  game.RunFrames(1);
  EXPECT_FALSE(drag.Grab(game.engine, object));
}

}  // namespace
}  // namespace sg
