// A crow-chase shell that comes to rest loses its body and stays where it lies as a static collider; one
// that never lands keeps its body.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/chase_crow/ShellRest.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using namespace fixture;

json Shell(const std::string& name, Vec3 at) {
  // The collider radius of 0.1 is also the height at which a settled shell's centre should lie
  // above the ground, which the test checks.
  return Obj(name, at,
             {Comp("RigidBody", {{"mass", 0.6}, {"drag", 0.3}, {"angularDrag", 1}}),
              Comp("SphereCollider", {{"radius", 0.1}}), Comp("ShellRest")});
}

TEST(ShellRestTest, ASettledShellBecomesScenery) {
  TestGame game;
  // The box is 1 thick and centred at y -0.5, so its top is at y 0. It spans x from -5 to 5: the
  // shell at x 0 lands on it, while the one at x 50 falls past its edge.
  json ground = Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {10, 1, 10}}})});
  ASSERT_EQ(game.LoadInline(SceneText({ground, Shell("Landed", {0, 1, 0}), Shell("Falling", {50, 1, 0})})), "");
  RigidBody& landed = *game.Find("Landed")->GetComponent<RigidBody>();
  RigidBody& falling = *game.Find("Falling")->GetComponent<RigidBody>();
  game.RunFor(1.5);
  // Checking at 1.5 s and again at 4 s brackets the moment the body is dropped.
  EXPECT_TRUE(landed.Enabled()) << "landed, but not checked yet";
  game.RunFor(2.5);
  EXPECT_FALSE(landed.Enabled()) << "at rest: its body goes";
  EXPECT_TRUE(falling.Enabled()) << "it never landed";
  const Vec3 at = landed.Object().transform.Position();
  EXPECT_NEAR(at.y, 0.1f, 0.02f);
  game.RunFor(1.0);
  EXPECT_EQ(landed.Object().transform.Position(), at) << "it stays where it lies";
  RaycastHit hit;
  // The ray starts 2 above the shell's centre and points down, so it meets the shell before the
  // ground.
  ASSERT_TRUE(Raycast(game.engine, at + Vec3(0, 2, 0), {0, -1, 0}, 5.0f, hit));
  EXPECT_EQ(hit.object, &landed.Object()) << "its collider is still there, static";
  EXPECT_EQ(hit.rigidBody, nullptr);
}

}  // namespace
}  // namespace sg
