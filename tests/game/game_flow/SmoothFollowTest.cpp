// The camera rig's spring: rigid at speed 0, a glide (not a jump) after an offset change, the initial
// drift of its velocity state, and the look at the target.
#include "game/game_flow/SmoothFollow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// The 90 degree yaw tells the target's axes from the world's: the offset (0, 2, -5) must land at
// (-5, 2, 0), while a follow in world axes would stay at (0, 2, -5).
constexpr const char* kRig = R"({"objects": [
  {"name": "Target", "position": [0, 0, 0], "rotation": [0, 90, 0]},
  {"name": "Rig", "position": [0, 0, 0], "components": [
    {"type": "SmoothFollow", "fields": {"Target": {"ref": "Target"}, "defaultDistance": [0, 2, -5], "speed": %SPEED%}}]}
]})";

std::string RigScene(float speed) {
  std::string s = kRig;
  // The 7 is the length of "%SPEED%", so the two must change together. std::to_string writes 10 as
  // "10.000000", which is still a valid JSON number.
  s.replace(s.find("%SPEED%"), 7, std::to_string(speed));
  return s;
}

TEST(SmoothFollowTest, SpeedZeroFollowsRigidlyInTheTargetsAxes) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(RigScene(0)), "");
  SceneObject* rig = game.Find("Rig");
  SceneObject* target = game.Find("Target");
  game.RunFrames(2);
  // The target faces +x, so "5 behind" is -x.
  EXPECT_NEAR(glm::distance(rig->transform.Position(), Vec3(-5, 2, 0)), 0.0f, 1e-3f);
  // The target keeps its rotation, so the goal shifts by the same amount: (-5, 2, 0) + (10, 0, 3)
  // = (5, 2, 3).
  target->transform.SetPosition({10, 0, 3});
  game.RunFrames(2);
  EXPECT_NEAR(glm::distance(rig->transform.Position(), Vec3(5, 2, 3)), 0.0f, 1e-3f);
  // It looks at the target.
  const Vec3 toTarget = glm::normalize(target->transform.Position() - rig->transform.Position());
  EXPECT_GT(glm::dot(rig->transform.Forward(), toTarget), 0.999f);
}

TEST(SmoothFollowTest, AnOffsetChangeGlidesMoreSlowlyForLargerSpeeds) {
  float lagAt[2] = {0, 0};
  const float speeds[2] = {10, 30};
  for (int i = 0; i < 2; ++i) {
    TestGame game;
    ASSERT_EQ(game.LoadInline(RigScene(speeds[i])), "");
    SceneObject* rig = game.Find("Rig");
    // Lets the rig settle at its first offset, so that the movement measured below comes from the
    // offset change and not from the approach after loading.
    game.RunFor(5.0);
    SmoothFollow* follow = rig->GetComponent<SmoothFollow>();
    const Vec3 before = rig->transform.Position();
    follow->defaultDistance = {0, 6, -5};
    game.RunFrames(3);  // five physics steps
    const float moved = glm::distance(rig->transform.Position(), before);
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 2.0f) << "a glide, not a jump of 4";
    // Distance still to go to the new resting place, taken after the same three frames for both
    // speeds so the two can be compared.
    lagAt[i] = glm::distance(rig->transform.Position(), Vec3(-5, 6, 0));
    game.RunFor(5.0);
    EXPECT_NEAR(glm::distance(rig->transform.Position(), Vec3(-5, 6, 0)), 0.0f, 0.05f);
  }
  // Here speed acts as a smoothing time: the rig at 30 is still farther from its goal than the one
  // at 10.
  EXPECT_GT(lagAt[1], lagAt[0]);
}

TEST(SmoothFollowTest, TheFirstStepDriftsWithTheInitialVelocity) {
  TestGame game;
  // With a zero offset the goal is the target's own position, the origin, so the spring has no
  // reason to pull the rig towards positive x, y and z.
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Target", "position": [0, 0, 0]},
    {"name": "Rig", "components": [
      {"type": "SmoothFollow", "fields": {"Target": {"ref": "Target"}, "defaultDistance": [0, 0, 0], "speed": 10}}]}]})"),
            "");
  SceneObject* rig = game.Find("Rig");
  // Waits on the physics step count rather than on frames, since a frame need not contain a step.
  ASSERT_TRUE(game.RunUntil([&] { return game.engine.time.physicsStepCount >= 1; }, 1.0));
  const Vec3 p = rig->transform.Position();
  EXPECT_GT(p.x, 0.0f);
  EXPECT_GT(p.y, 0.0f);
  EXPECT_GT(p.z, 0.0f);
  EXPECT_LT(p.x, 0.05f);
}

TEST(SmoothFollowTest, NoTargetLeavesTheRigAlone) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Rig", "position": [1, 2, 3], "components": [{"type": "SmoothFollow"}]}]})"),
            "");
  game.RunFrames(5);
  // Exact equality is intended: without a target, even a tiny drift is a failure.
  EXPECT_EQ(game.Find("Rig")->transform.Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace sg
