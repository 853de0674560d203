// Rigid bodies: forces and impulses in world and own axes, explosions, constraints, gravity and kinematic
// switches, and the sync between transforms and bodies both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Euler.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using namespace physics_test;

// Drives rigid bodies through a whole test game and compares their motion with values worked out
// by hand. Bodies are made in the game's active scene, whose PhysicsWorld is looked up when a test
// needs it. Tests about one step of known length call World().Step directly; those about contacts,
// switches or transforms run frames of the game. Impulses are expected in the velocity at once,
// forces after the next step.
class RigidBodyTest : public ::testing::Test {
 protected:
  RigidBodyTest() { InstallPhysics(game.engine); }
  Scene& S() { return game.ActiveScene(); }
  PhysicsWorld& World() { return *PhysicsWorld::Of(S()); }
  // Gravity is off and angular drag zero, so the velocity a ball shows comes from what the test
  // did to it. The default 2 kg turns an impulse of 10 into 5 m/s.
  RigidBody& FreeBall(const std::string& name, Vec3 at, float mass = 2.0f) {
    RigidBody& rb = AddBody(MakeBall(S(), name, at, 0.25f), false);
    rb.mass = mass;
    rb.angularDrag = 0.0f;
    return rb;
  }
  TestGame game;
};

TEST_F(RigidBodyTest, ExplosionPushesAwayFromTheLoweredCentreFallingOffToTheRadius) {
  struct Case {
    Vec3 at;
    float upwards;
    Vec3 velocity;  // impulse 10 on 2 kg, radius 4, centre at the origin
  };
  const float s = 5.0f;  // full strength: 10 / 2
  // Strength falls off as 1 - distance / radius, with the distance taken from the true centre,
  // while the direction is taken from the centre lowered by upwards. At (3, 0, 0) that gives 1 -
  // 3/4 = 0.25 along (3, 1, 0).
  const std::vector<Case> cases = {
      {{1, 0, 0}, 0, {s * 0.75f, 0, 0}},
      {{0, 0, -2}, 0, {0, 0, -s * 0.5f}},
      {{3, 0, 0}, 1, glm::normalize(Vec3(3, 1, 0)) * s * 0.25f},  // lifted by the lowered centre
      {{0, 0, 0}, 2, {0, s, 0}},                                  // at the centre: straight up
      {{4, 0, 0}, 0, {0, 0, 0}},                                  // at the radius: nothing
      {{0, 9, 0}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    RigidBody& rb = FreeBall("B", c.at);
    rb.AddExplosionForce(10.0f, Vec3(0.0f), 4.0f, c.upwards, ForceMode::Impulse);
    EXPECT_TRUE(VecNear(rb.Velocity(), c.velocity, 1e-4f))
        << "at " + std::to_string(c.at.x) + "," + std::to_string(c.at.z);
    game.engine.Destroy(&rb.Object());
    game.RunFrames(1);
  }
  // A force acts over the next step; no radius means no falloff.
  RigidBody& far = FreeBall("Far", {100, 0, 0});
  far.AddExplosionForce(10.0f, Vec3(0.0f), 0.0f, 0.0f);
  EXPECT_EQ(far.Velocity(), Vec3(0.0f));
  World().Step(0.02f);
  EXPECT_TRUE(VecNear(far.Velocity(), {10.0f * 0.02f / 2.0f, 0, 0}, 1e-5f)) << "force over one step";
}

TEST_F(RigidBodyTest, ConstraintsHoldUnderImpulsesAndContacts) {
  struct Case {
    int constraints;
    Vec3 moves;  // 1 where the position may change
    Vec3 turns;  // 1 where the angular velocity may be non-zero
  };
  const std::vector<Case> cases = {
      {kFreezeNone, {1, 1, 1}, {1, 1, 1}},      {kFreezePositionX | kFreezeRotationZ, {0, 1, 1}, {1, 1, 0}},
      {kFreezePositionY, {1, 0, 1}, {1, 1, 1}}, {kFreezePosition, {0, 0, 0}, {1, 1, 1}},
      {kFreezeRotation, {1, 1, 1}, {0, 0, 0}},  {kFreezeAll, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A game of its own for each case, so no motion or contact carries over.
    TestGame g;
    InstallPhysics(g.engine);
    // The wall's near face is at 0.8 - 0.5 = 0.3 and the crate's at 0.25, so the +x impulse closes
    // a gap of 0.05 and the contact then pushes on axes that may be frozen.
    SceneObject& wall = MakeBox(g.ActiveScene(), "Wall", {0.8f, 0.3f, 0}, {1, 1, 1});  // struck off-centre
    RigidBody& rb = AddBody(MakeBox(g.ActiveScene(), "Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    rb.constraints = c.constraints;
    rb.AddForce({5, 3, -2}, ForceMode::Impulse);
    rb.AddTorque({1, 2, 3}, ForceMode::Impulse);
    g.RunFor(0.5);
    const std::string what = "constraints " + std::to_string(c.constraints);
    const Vec3 p = rb.GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
      if (c.moves[i] == 0.0f) {
        EXPECT_EQ(p[i], 0.0f) << what << " axis " << i;
      } else {
        EXPECT_GT(std::abs(p[i]), 0.01f) << what << " axis " << i;
      }
      if (c.turns[i] == 0.0f) {
        EXPECT_EQ(rb.AngularVelocity()[i], 0.0f) << what << " axis " << i;
      }
    }
    if (c.turns == Vec3(0.0f)) {
      EXPECT_EQ(rb.GetTransform().Rotation(), Quat(1, 0, 0, 0)) << what;
    }
    // A frozen body still goes where its transform is set.
    rb.GetTransform().localPosition = {0, 5, 0};
    g.RunFrames(1);
    EXPECT_GT(rb.GetTransform().Position().y, 4.9f) << what;
    (void)wall;
  }
}

TEST_F(RigidBodyTest, ForcesAndImpulsesInWorldAndOwnAxes) {
  RigidBody& rb = FreeBall("B", {0, 0, 0}, 4.0f);
  rb.GetTransform().SetEulerAngles({0, 90, 0});  // own +z is world +x
  rb.AddRelativeForce({0, 0, 8}, ForceMode::Impulse);
  EXPECT_TRUE(VecNear(rb.Velocity(), {2, 0, 0}, 1e-5f)) << "impulse in own axes";
  rb.AddForce({0, 40, 0});
  rb.AddRelativeForce({0, 0, -40});
  // 40 N on 4 kg for 0.5 s changes the velocity by 5 m/s: upwards for the world force, along world
  // -x for the relative one. The position then moves by the new velocity, to (-1.5, 2.5, 0); the
  // old one would have given (1, 0, 0).
  World().Step(0.5f);
  EXPECT_TRUE(VecNear(rb.Velocity(), {2 - 5, 5, 0}, 1e-4f)) << "forces over one step";
  EXPECT_TRUE(VecNear(rb.GetTransform().Position(), Vec3(-3, 5, 0) * 0.5f, 1e-4f)) << "written back after the step";

  rb.SetVelocity({0, 0, 0});
  rb.AddRelativeTorque({0, 0, 1}, ForceMode::Impulse);  // about own z = world x
  const Vec3 w = rb.AngularVelocity();
  EXPECT_GT(w.x, 0.0f);
  EXPECT_NEAR(w.y, 0.0f, 1e-5f * w.x);
  EXPECT_NEAR(w.z, 0.0f, 1e-5f * w.x);
}

TEST_F(RigidBodyTest, GravityAndKinematicSwitches) {
  SetGravity(game.engine, {0, -10, 0});
  RigidBody& falls = FreeBall("Falls", {0, 10, 0});
  falls.useGravity = true;
  RigidBody& floats = FreeBall("Floats", {5, 10, 0});
  RigidBody& held = FreeBall("Held", {10, 10, 0});
  held.useGravity = true;
  held.isKinematic = true;
  game.RunFor(1.0);
  // 0.25 m/s is 0.025 s of falling, which leaves room for a slightly longer or shorter second.
  EXPECT_NEAR(falls.Velocity().y, -10.0f, 0.25f);
  EXPECT_EQ(floats.GetTransform().Position().y, 10.0f);
  EXPECT_EQ(held.GetTransform().Position().y, 10.0f);

  held.isKinematic = false;
  falls.useGravity = false;
  const Vec3 kept = falls.Velocity();
  game.RunFor(0.5);
  // Starting from rest, half a second at this gravity covers 1.25 m, down to about 8.75.
  EXPECT_LT(held.GetTransform().Position().y, 9.0f) << "falls once dynamic";
  EXPECT_TRUE(VecNear(falls.Velocity(), kept, 1e-4f)) << "no gravity, no change";
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  MakeBox(S(), "Ground", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& pusher = MakeBox(S(), "Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  AddBody(pusher, false, true);
  RigidBody& crate = AddBody(MakeBox(S(), "Crate", {0, 0.5f, 0}, {1, 1, 1}));
  game.RunFor(0.5);
  for (int i = 0; i < 60; ++i) {
    pusher.transform.localPosition.x += 0.05f;
    game.RunFrames(1);
  }
  EXPECT_NEAR(pusher.transform.Position().x, 1.0f, 1e-4f) << "nothing moves a kinematic body but its transform";
  // The pusher goes 60 * 0.05 = 3, from -2 to 1. Half of each box lies between the centres, so the
  // crate should be near 2 or beyond; 1.9 allows a little overlap.
  EXPECT_GT(crate.GetTransform().Position().x, 1.9f) << "pushed ahead";
  EXPECT_GT(pusher.GetComponent<RigidBody>()->Velocity().x, 1.0f) << "its velocity follows its moves";
}

TEST_F(RigidBodyTest, TeleportsKeepVelocityAndChildrenMoveWithTheirBody) {
  SceneObject& parent = S().CreateObject("Parent");
  parent.transform.localPosition = {0, 10, 0};
  parent.transform.localScale = Vec3(2.0f);
  RigidBody& rb = AddBody(parent, false);
  rb.SetVelocity({1, 0, 0});
  SceneObject& arm = MakeBall(S(), "Arm", {1, 0, 0}, 0.25f);
  // The ball's collider exists on its own first and has to join the parent's body here. With false
  // its local position stays (1, 0, 0), which the parent's scale turns into 2 in the world.
  arm.SetParent(&parent, false);
  game.RunFor(1.0);
  EXPECT_TRUE(VecNear(parent.transform.Position(), {1, 10, 0}, 1e-3f)) << "moved by its velocity";
  EXPECT_TRUE(VecNear(arm.transform.Position(), {3, 10, 0}, 1e-3f)) << "the child rides along, scaled offset";

  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({3, 20, 0}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.object, &arm);
  EXPECT_EQ(hit.rigidBody, &rb) << "the child's collider is part of the parent's body";
  EXPECT_NEAR(hit.distance, 10.0f - 0.5f, 1e-3f) << "radius 0.25 scaled by 2";

  // Writing the transform moves the body and leaves its velocity alone, so another second at 1 m/s
  // ends at -49, with the arm at -47.
  parent.transform.localPosition = {-50, 0, 0};
  game.RunFor(1.0);
  EXPECT_TRUE(VecNear(parent.transform.Position(), {-49, 0, 0}, 1e-3f)) << "teleported, velocity kept";
  ASSERT_TRUE(World().Raycast({-47, 20, 0}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.object, &arm);

  // Turning the child under the body moves its collider in the body.
  arm.transform.localPosition = {0, 0, 1};
  // No frame runs after the move, so the ray query itself has to take up the changed transform.
  // The offset (0, 0, 1) scaled by 2 puts the arm at z = 2.
  ASSERT_TRUE(World().Raycast({-49, 20, 2}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.object, &arm);
}

}  // namespace
}  // namespace sg
