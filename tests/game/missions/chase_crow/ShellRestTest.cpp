// A crow-chase shell that comes to rest loses its body and its collider and stays where it lies; one that
// never lands goes once it has sunk far below the ground.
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

// One shell lands and rests, one falls past the ground's edge: the first stays where it lies, drawn, with
// neither body nor collider left in the world; the second is destroyed once it has sunk below kLostBelow.
TEST(ShellRestTest, ASettledShellBecomesSceneryAndOneFallingForEverGoes) {
  TestGame game;
  json ground = Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {10, 1, 10}}})});
  ASSERT_EQ(game.LoadInline(SceneText({ground, Shell("Landed", {0, 1, 0}), Shell("Falling", {50, 1, 0})})), "");
  SceneObject& landedShell = *game.Find("Landed");
  RigidBody& landed = *landedShell.GetComponent<RigidBody>();
  game.RunFor(1.5);
  EXPECT_TRUE(landed.Enabled()) << "landed, but not checked yet";
  ASSERT_NE(game.Find("Falling"), nullptr) << "still above kLostBelow";
  game.RunFor(2.5);
  EXPECT_FALSE(landed.Enabled()) << "at rest: its body goes";
  EXPECT_FALSE(landedShell.GetComponent<Collider>()->Enabled()) << "and its collider";
  EXPECT_EQ(game.Find("Falling"), nullptr) << "sunk far under the ground's level";
  const Vec3 at = landedShell.transform.Position();
  EXPECT_NEAR(at.y, 0.1f, 0.02f);
  game.RunFor(1.0);
  EXPECT_TRUE(landedShell.ActiveSelf());
  EXPECT_EQ(landedShell.transform.Position(), at) << "it stays where it lies";
  RaycastHit hit;
  ASSERT_TRUE(Raycast(game.engine, at + Vec3(0, 2, 0), {0, -1, 0}, 5.0f, hit));
  EXPECT_EQ(hit.object, game.Find("Ground")) << "nothing left of it in the world: the ray meets the ground";
}

}  // namespace
}  // namespace sg
