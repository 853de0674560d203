// The person models' character-animation kit: the movement controller walks and reports "MoveSpeed" and
// "Grounded" (only on change, so a chasing person's own "MoveSpeed" holds), the hand-item controller keeps
// the item in the hand.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/math/Euler.h"
#include "game/people/CharacterMovementController.h"
#include "game/people/HandItemController.h"
#include "tests/game/people/PeopleFixture.h"

namespace sg {
namespace {

using namespace people_test;

TEST(PeopleKitTest, TheMovementControllerWalksAndReportsItsSpeedAndTheGround) {
  TestGame game;
  // The box is 1 high and centred at -0.5, so its top is at y = 0, where the walker stands.
  json ground = Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {40.0, 1.0, 40.0}}})});
  json walker =
      Obj("Walker", Vec3(0.0f),
          {Comp("CharacterMovementController", {{"walkSpeed", 2.0}, {"moveInput", {3.0, 5.0, 0.0}}}), Animator()});
  ASSERT_EQ(game.LoadInline(SceneText({ground, walker})), "");
  SceneObject& w = *game.Find("Walker");
  auto& move = *w.GetComponent<CharacterMovementController>();
  auto& anim = *w.GetComponent<AnimationController>();
  game.RunFor(1.0);
  // The input (3, 5, 0) is longer than 1 yet adds no speed, and its y part is dropped: 1 s at
  // walkSpeed 2 ends near x = 2, not 6.
  EXPECT_NEAR(w.transform.Position().x, 2.0f, 0.05f) << "full input, horizontal only";
  EXPECT_EQ(w.transform.Position().y, 0.0f);
  EXPECT_EQ(anim.GetFloat("MoveSpeed"), 2.0f);
  EXPECT_TRUE(anim.GetBool("Grounded"));

  move.moveInput = Vec3(0);
  w.transform.SetPosition({0, 3, 0});
  game.RunFrames(2);
  EXPECT_EQ(anim.GetFloat("MoveSpeed"), 0.0f);
  EXPECT_FALSE(anim.GetBool("Grounded")) << "3 m up";

  anim.SetFloat("MoveSpeed", 4.5f);  // someone else drives the model
  // The input has been zero since before this value was set, so the kit has no change to report
  // and 4.5 stays in place.
  game.RunFrames(3);
  EXPECT_EQ(anim.GetFloat("MoveSpeed"), 4.5f) << "standing still, the kit leaves it alone";
}

TEST(PeopleKitTest, TheHandItemControllerKeepsTheItemInTheHandUntilSwitchedOff) {
  TestGame game;
  json person = Obj(
      "Person", Vec3(0.0f),
      {Comp("HandItemController", {{"Item", Ref("Phone")}, {"Hand", Ref("Person/Hand")}, {"offset", {0.0, 0.0, 0.1}}})},
      {Obj("Hand", {0.3f, 1.0f, 0.0f})});
  // Phone is a root object, not a child of the hand, so it does not follow the person by itself.
  ASSERT_EQ(game.LoadInline(SceneText({person, Obj("Phone")})), "");
  SceneObject& p = *game.Find("Person");
  SceneObject& phone = *game.Find("Phone");
  p.transform.SetPosition({5, 0, 0});
  p.transform.SetLocalEulerAngles({0, 90, 0});
  game.RunFrames(1);
  // A yaw of 90 degrees turns +x into -z and +z into +x: the hand's (0.3, 1, 0) becomes (0, 1,
  // -0.3), the offset (0, 0, 0.1) becomes (0.1, 0, 0), and with the person at (5, 0, 0) that gives
  // (5.1, 1, -0.3).
  EXPECT_LT(glm::distance(phone.transform.Position(), Vec3(5.1f, 1.0f, -0.3f)), 1e-4f)
      << "the hand turned with the person, the offset along the hand's forward";
  EXPECT_NEAR(phone.transform.EulerAngles().y, 90.0f, 1e-3f);

  p.GetComponent<HandItemController>()->SetEnabled(false);
  // The hand moves 10 units away with the person, so a controller still at work would show at once
  // in the phone's position.
  p.transform.SetPosition({-5, 0, 0});
  game.RunFrames(1);
  EXPECT_LT(glm::distance(phone.transform.Position(), Vec3(5.1f, 1.0f, -0.3f)), 1e-4f) << "left where it was";
}

}  // namespace
}  // namespace sg
