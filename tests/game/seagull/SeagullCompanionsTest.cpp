// The keyboard and mouse companions of the flight character: SeagullUserController's keys and axes, and
// SeagullCameraScript's orbit, zoom and follow.
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "game/seagull/SeagullCameraScript.h"
#include "game/seagull/SeagullCharacter.h"
#include "game/seagull/SeagullUserController.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// The controller only writes to the character and its animator, so the test sets axes and keys and
// reads those fields back. The character is enabled in the scene data here, and there is no
// ground, since no flight is needed.
TEST(SeagullUserControllerTest, KeysAndAxesDriveTheCharacter) {
  TestGame game;
  json seagull = Seagull({0, 0, 0}, 1.0f);
  seagull["components"][3]["enabled"] = true;
  seagull["components"].push_back(Comp("SeagullUserController", {{"upDownInputSpeed", 3}}));
  ASSERT_EQ(game.LoadInline(SceneText({seagull})), "");
  game.RunFrames(1);
  SeagullCharacter* character = game.Find("SeagullModel")->GetComponent<SeagullCharacter>();
  AnimationController* animator = game.Find("SeagullModel")->GetComponent<AnimationController>();

  game.SetAxis("Vertical", 0.5f);
  game.SetAxis("Horizontal", -0.25f);
  game.RunFrames(3);
  EXPECT_FLOAT_EQ(character->forwardAcceleration, 0.5f) << "throttle from Vertical";
  EXPECT_FLOAT_EQ(character->yawVelocity, -0.25f) << "turn from Horizontal";

  game.PressKey(Key::E);
  EXPECT_TRUE(animator->GetBool("IsEating"));
  EXPECT_TRUE(character->isLived);
  game.ReleaseKey(Key::E);
  EXPECT_FALSE(animator->GetBool("IsEating"));
  EXPECT_FALSE(character->isLived) << "done eating: no more take-off";

  // Reset so that the climb is measured from a known value.
  character->upDown = 0.0f;
  game.input.KeyPress(Key::U);
  game.RunFor(0.2);
  // 0.2 s at 3 a second gives 0.6; the tolerance of 0.06 is one 0.02 s step's worth.
  EXPECT_NEAR(character->upDown, 0.6f, 0.06f) << "U climbs at 3 a second";
  // Without the limit the value would reach about 3.6.
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(character->upDown, 1.0f) << "held within -1..1";
  game.ReleaseKey(Key::U);
  game.input.KeyPress(Key::N);
  // Going from 1 to -1 at 3 a second takes about 0.7 s, so 2 s end well into the lower limit.
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(character->upDown, -1.0f);
  game.ReleaseKey(Key::N);
}

TEST(SeagullCameraScriptTest, OrbitsWithTheRightButtonZoomsAndFollows) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Bird", "position": [10, 0, 0]},
    {"name": "Orbit", "components": [{"type": "SeagullCameraScript", "fields": {
      "target": {"ref": "Bird"}, "seagullCamera": {"ref": "Orbit/Cam"}, "cameraDistance": 3}}],
     "children": [{"name": "Cam"}]}]})"),
            "");
  game.RunFrames(1);
  SceneObject* orbit = game.Find("Orbit");
  SceneObject* cam = game.Find("Cam");
  Vec3 angles = orbit->transform.LocalEulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, 1e-3) << "180 + 180 turns to 0";
  EXPECT_NEAR(angles.y, 0.0f, 1e-3) << "360 - 0";
  // The camera sits at the distance in height and twice the distance behind: 3 gives (0, 3, -6).
  EXPECT_NEAR(glm::distance(cam->transform.localPosition, Vec3(0, 3, -6)), 0.0f, 1e-4);

  game.SetAxis("Mouse X", 20.0f);
  game.SetAxis("Mouse Y", 10.0f);
  game.RunFrames(2);
  angles = orbit->transform.LocalEulerAngles();
  EXPECT_NEAR(angles.y, 0.0f, 1e-3) << "the mouse turns nothing without the right button";

  game.input.SecondaryPress({100, 100});
  game.RunFrames(2);
  // Mouse Y adds to the pitch and Mouse X is subtracted from the yaw, once per frame: two frames
  // of 10 and 20 make +20 and -40. The check takes the absolute dot product because a quaternion
  // and its negative are the same rotation.
  const Quat expected = EulerToQuat({180.0f + 20.0f + 180.0f, 360.0f - 40.0f, 0.0f});
  EXPECT_GT(std::abs(glm::dot(orbit->transform.localRotation, expected)), 0.9999f) << "two frames of 20 and 10";
  game.input.SecondaryRelease();
  game.SetAxis("Mouse X", 0.0f);
  game.SetAxis("Mouse Y", 0.0f);

  game.SetAxis("Mouse ScrollWheel", 0.5f);
  game.RunFrames(1);
  // The axis goes back to 0 before the next frame so that the zoom is applied once: 3 + 0.5 * 0.2
  // = 3.1, and twice that behind.
  game.SetAxis("Mouse ScrollWheel", 0.0f);
  game.RunFrames(1);
  EXPECT_NEAR(glm::distance(cam->transform.localPosition, Vec3(0, 3.1f, -6.2f)), 0.0f, 1e-4)
      << "0.2 per unit of scroll";

  const float before = orbit->transform.Position().x;
  game.engine.RunFrame(0.02);
  EXPECT_NEAR(orbit->transform.Position().x, before + (10.0f - before) * 0.3f, 1e-4) << "30% of the way per step";
  // Each step leaves 70% of the gap, so after 100 steps nothing measurable remains.
  game.RunFor(2.0);
  EXPECT_NEAR(orbit->transform.Position().x, 10.0f, 1e-3);
}

}  // namespace
}  // namespace sg
