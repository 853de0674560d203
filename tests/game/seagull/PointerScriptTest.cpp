// The gauge needle's band and its stop switch, and the cursor that follows the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/seagull/CursorMove.h"
#include "game/seagull/PointerScript.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Exactly one physics step per frame, so step counts are exact.
void Steps(TestGame& game, int steps) {
  for (int i = 0; i < steps; ++i) game.engine.RunFrame(0.02);
}

// Each test places the needle at a height, lets it run for an exact number of physics steps and
// reads its local y. With a speed of 40 per step, every expected height is the start plus or minus
// a multiple of 40.
class PointerScriptTest : public ::testing::Test {
 protected:
  // The height and the stop flag are spliced into the scene text, so the needle already has them
  // on its first step. The method can be called again within a test, and both pointers then refer
  // to the new scene.
  void Load(float height, bool stopped) {
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Jauge", "components": [{"type": "UiRect", "fields": {"size": [100, 1000]}}], "children": [
        {"name": "Needle", "position": [0, )" +
                              std::to_string(height) + R"(, 0], "components": [
          {"type": "PointerScript", "fields": {"speed": 40, "stop": )" +
                              (stopped ? "true" : "false") + R"(}}]}]}]}]})";
    ASSERT_EQ(game.LoadInline(scene), "");
    needle = game.Find("Needle");
    pointer = needle->GetComponent<PointerScript>();
  }
  float Height() const { return needle->transform.localPosition.y; }

  TestGame game;
  SceneObject* needle = nullptr;
  PointerScript* pointer = nullptr;
};

TEST_F(PointerScriptTest, SweepsTheBandAndTurnsBackFromOutsideIt) {
  struct Case {
    float start;
    float afterOneStep;
  };
  // The band runs from -450 to 450 and the check comes before the move: at 449 the needle is still
  // inside and goes on to 489, at 460 it is outside and the same step already takes it down to
  // 420.
  const Case cases[] = {
      {0, 40},       // starts upward
      {449, 489},    // inside the band it keeps going: the overshoot is at most one step
      {460, 420},    // above the band: turns down at once
      {-700, -660},  // below the band: turns up at once
  };
  for (const Case& c : cases) {
    Load(c.start, false);
    Steps(game, 1);
    EXPECT_FLOAT_EQ(Height(), c.afterOneStep) << "from " << c.start;
  }

  // From 0 the needle passes 440, which is inside the band, and reaches 480 before it turns; the
  // lower end mirrors this. A full cycle of 1920 units takes 48 steps, so 200 steps cover about
  // four and would show any drift at the turning points.
  Load(0, false);
  float highest = 0, lowest = 0;
  for (int i = 0; i < 200; ++i) {
    Steps(game, 1);
    highest = std::max(highest, Height());
    lowest = std::min(lowest, Height());
  }
  EXPECT_FLOAT_EQ(highest, 480.0f) << "turns once above 450";
  EXPECT_FLOAT_EQ(lowest, -480.0f) << "turns once below -450";
}

TEST_F(PointerScriptTest, StopFreezesTheNeedleAndItResumesInItsDirection) {
  Load(460, false);
  Steps(game, 2);  // turned down: 460 -> 420 -> 380
  ASSERT_FLOAT_EQ(Height(), 380.0f);
  pointer->stop = true;
  Steps(game, 10);
  EXPECT_FLOAT_EQ(Height(), 380.0f) << "stopped";
  // Clearing the flag must not reset the direction: a needle that started upward again would read
  // 420 here.
  pointer->stop = false;
  Steps(game, 1);
  EXPECT_FLOAT_EQ(Height(), 340.0f) << "resumes downward";

  Load(600, true);  // stopped from the start outside the band: it turns but does not move
  Steps(game, 5);
  EXPECT_FLOAT_EQ(Height(), 600.0f);
  pointer->stop = false;
  Steps(game, 1);
  EXPECT_FLOAT_EQ(Height(), 560.0f) << "the direction was set while stopped";
}

// The cursor sits at the pointer plus x and minus y: (300, 700) with offsets 20 and 30 gives (320,
// 670). Holding the pointer tilts it by 40 degrees and holding space picks the second entry of c;
// both effects end on release.
TEST(CursorMoveTest, FollowsThePointerTiltsWhileHeldAndRecoloursWithSpace) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Curseur", "components": [{"type": "UiRect", "fields": {"size": [64, 64]}}, {"type": "Image"},
      {"type": "CursorMove", "fields": {"x": 20, "y": 30, "c": ["#ffffff", "#ff0000"]}}]}]}]})"),
            "");
  SceneObject* cursor = game.Find("Curseur");
  const Image* image = cursor->GetComponent<Image>();

  game.input.PointerMove({300, 700});
  game.RunFrames(1);
  Vec2 at = UiRect::CanvasPosition(*cursor);
  EXPECT_NEAR(at.x, 320, 1e-3);
  EXPECT_NEAR(at.y, 670, 1e-3);
  EXPECT_NEAR(cursor->transform.EulerAngles().z, 0, 1e-3);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));

  game.PointerDown({500, 900});
  game.PressKey(Key::Space);
  at = UiRect::CanvasPosition(*cursor);
  EXPECT_NEAR(at.x, 520, 1e-3);
  EXPECT_NEAR(at.y, 870, 1e-3);
  EXPECT_NEAR(cursor->transform.EulerAngles().z, 40, 1e-3) << "tilted while held";
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1})) << "second colour while space is held";

  game.PointerUp();
  game.ReleaseKey(Key::Space);
  EXPECT_NEAR(cursor->transform.EulerAngles().z, 0, 1e-3);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace sg
