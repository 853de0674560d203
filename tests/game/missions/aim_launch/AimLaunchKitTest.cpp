// The shared mechanics of the launch missions, on a bare launcher: the launch impulse counts the copy's
// rotation twice; the preview line, simulated in the private world, traces the real shot step for step,
// in open air and off an obstacle; the preview world holds only its copies and steps only when asked;
// automatic stepping stays off for the scene and is on again in the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/aim_launch/LaunchRule.h"
#include "game/missions/aim_launch/PreviewWorld.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using namespace fixture;

constexpr float kMass = 0.4f;

// A launcher turned by `angles` holding a hidden projectile template (turned and scaled in its holder,
// so both its rotation and its scale reach the impulse), a line holder, and optionally a wall ahead; no
// ground, which the preview does not hold.
std::string LauncherScene(Vec3 angles, bool wall) {
  json projectile = Obj("Projectile", {0.0f, 0.2f, 0.0f},
                        {Comp("RigidBody", {{"mass", kMass}, {"useGravity", false}, {"drag", 0.05}}),
                         Comp("SphereCollider", {{"radius", 0.15}})},
                        {Hidden(Obj("Trail"))});
  projectile["active"] = false;
  projectile["rotation"] = {-60.0f, 0.0f, 0.0f};
  projectile["scale"] = {0.5f, 0.5f, 0.5f};
  json launcher = Obj("Launcher", {0.0f, 2.0f, 0.0f}, json::array(), {projectile});
  launcher["rotation"] = {angles.x, angles.y, angles.z};
  json objects = {launcher, Obj("Line", {1.0f, 0.0f, -2.0f}, {Comp("LineRenderer")})};
  json obstacles = Obj("Obstacles");
  if (wall)
    obstacles["children"].push_back(Obj("Wall", {0.0f, 3.0f, 3.0f},
                                        {Comp("BoxCollider", {{"size", {12, 6, 0.5}}}),
                                         Comp("MeshRenderer", {{"mesh", "box"}, {"meshSize", {12, 6, 0.5}}})}));
  obstacles["children"].push_back(Obj("Decoration"));  // no collider: not copied
  objects.push_back(obstacles);
  return SceneText(objects);
}

class AimLaunchKitTest : public ::testing::Test {
 protected:
  void Load(Vec3 angles, bool wall = false) {
    ASSERT_EQ(game.LoadInline(LauncherScene(angles, wall)), "");
    SetGravity(game.engine, {0.0f, -10.0f, 0.0f});
    game.RunFrames(1);
    projectile = game.Find("Launcher")->Child(0);
    line = game.Find("Line")->GetComponent<LineRenderer>();
  }
  std::vector<Vec3> LineInWorld() const { return line->WorldPositions(); }

  TestGame game;
  PreviewWorld preview;
  const LaunchRule rule{.axis = {0.0f, -1.0f, 0.0f}, .impulse = 6.0f};
  SceneObject* projectile = nullptr;
  LineRenderer* line = nullptr;
};

TEST_F(AimLaunchKitTest, TheImpulseCarriesTheLaunchAxisThroughTheRotationTwice) {
  struct Case {
    Vec3 launcher;
  } cases[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{0, 30, -20}}, {{15, -40, 10}}};
  for (const Case& c : cases) {
    Load(c.launcher);
    SceneObject& shot = LaunchShot(game.engine, *projectile, rule, true);
    const Quat r = EulerToQuat(projectile->transform.EulerAngles());
    const Vec3 s = projectile->transform.localScale * rule.scale;
    const Vec3 twice = r * (r * (s * rule.axis)) * rule.impulse / kMass;
    const Vec3 once = r * (s * rule.axis) * rule.impulse / kMass;
    const Vec3 v = shot.GetComponent<RigidBody>()->Velocity();
    EXPECT_TRUE(VecNear(v, twice, 1e-4f)) << "launcher at " << c.launcher.y << " yaw";
    EXPECT_GT(glm::length(twice - once), 0.1f) << "the template's own turn makes once and twice differ";
    EXPECT_TRUE(VecNear(shot.transform.localScale, s, 1e-6f)) << "scaled by 0.8";
    EXPECT_TRUE(shot.GetComponent<RigidBody>()->useGravity);
    EXPECT_TRUE(shot.ActiveSelf() && shot.Child(0)->ActiveSelf())
        << "the hidden template's copy and its first child shown";
    EXPECT_FALSE(projectile->ActiveSelf());
  }
}

// In a world without moving bodies, point i of the line is where the shot is after i + 1 steps; off the
// wall the path bends in both worlds alike, since the preview holds an invisible copy of the wall.
TEST_F(AimLaunchKitTest, ThePreviewLineIsTheShotsPathStepForStep) {
  struct Case {
    const char* what;
    Vec3 launcher;
    bool wall;
  } cases[] = {{"open air", {0, 20, -15}, false}, {"off the wall", {0, 0, -10}, true}};
  constexpr int kSteps = 60;
  for (const Case& c : cases) {
    Load(c.launcher, c.wall);
    preview.Open(game.engine, "Preview");
    preview.CopyObstacles(game.engine, game.Find("Obstacles"));
    preview.Predict(game.engine, *projectile, rule, true, *line, kSteps);
    ASSERT_EQ(line->positions.size(), static_cast<size_t>(kSteps));
    EXPECT_FALSE(line->useWorldSpace) << "kept in the holder's own coordinates";
    SceneObject& shot = LaunchShot(game.engine, *projectile, rule, true);
    const std::vector<Vec3> points = LineInWorld();
    float bend = 0.0f;
    for (int i = 0; i < kSteps; ++i) {
      preview.StepMain(game.engine);
      ASSERT_TRUE(VecNear(shot.transform.Position(), points[i], 1e-3f)) << c.what << ", step " << i + 1;
      if (i > 0) bend = std::max(bend, std::abs(points[i].z - points[i - 1].z - (points[1].z - points[0].z)));
    }
    if (c.wall) EXPECT_GT(bend, 0.05f) << "the wall turned the path";
    EXPECT_TRUE(VecNear(points.back(), shot.transform.Position(), 1e-3f));
  }
}

TEST_F(AimLaunchKitTest, ThePreviewWorldHoldsOnlyItsCopiesAndStepsOnlyWhenAsked) {
  Load({0, 0, -10}, true);
  preview.Open(game.engine, "Preview");
  EXPECT_FALSE(game.engine.autoPhysics) << "the scene's world moves only when the mission steps it";
  preview.CopyObstacles(game.engine, game.Find("Obstacles"));
  Scene& world = *preview.predictionScene.Get();
  ASSERT_EQ(world.RootCount(), 1) << "the wall, not the child without a collider";
  SceneObject* wall = world.Root(0);
  EXPECT_TRUE(VecNear(wall->transform.Position(), {0, 3, 3}, 1e-5f));
  EXPECT_FALSE(wall->GetComponent<Renderer>()->Enabled()) << "invisible";
  EXPECT_TRUE(game.Find("Wall")->GetComponent<Renderer>()->Enabled());

  preview.Predict(game.engine, *projectile, rule, true, *line, 10);
  EXPECT_EQ(world.RootCount(), 2) << "the preview copy, until the end of the frame";
  const Handle<SceneObject> dummy = preview.dummy;
  game.RunFrames(1);
  EXPECT_FALSE(dummy) << "destroyed at the end of the frame";
  EXPECT_FALSE(preview.dummy);
  EXPECT_EQ(world.RootCount(), 1);

  // A body of the scene does not move by itself now.
  SceneObject& stone = LaunchCopy(game.engine, *projectile, rule);
  const Vec3 before = stone.transform.Position();
  game.RunFor(0.5);
  EXPECT_TRUE(VecNear(stone.transform.Position(), before, 1e-6f));
  preview.StepMain(game.engine);
  EXPECT_LT(stone.transform.Position().y, before.y);

  preview.Predict(game.engine, *projectile, rule, true, *line, 0);
  EXPECT_TRUE(line->positions.empty()) << "no iterations, no points";
  preview.KillObstacles(game.engine);
  game.RunFrames(1);
  EXPECT_EQ(world.RootCount(), 0);
}

TEST_F(AimLaunchKitTest, WithoutEitherWorldTheLineStaysAsItWas) {
  Load({0, 0, 0});
  line->positions = {{1, 2, 3}};
  preview.Predict(game.engine, *projectile, rule, true, *line, 10);
  EXPECT_EQ(line->positions.size(), 1u) << "never opened";
  preview.Open(game.engine, "Preview");
  game.engine.LoadScene("Fixture");
  game.RunFrames(1);
  EXPECT_FALSE(preview.predictionScene) << "the preview scene went with the scene";
  EXPECT_FALSE(preview.currentScene);
  preview.StepMain(game.engine);
}

}  // namespace
}  // namespace sg
