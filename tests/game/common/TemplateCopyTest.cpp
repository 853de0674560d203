// Copies of templates: shown at the placement, under a parent when given, destroyed later when asked; a
// missing template copies nothing and says so.
#include "game/common/TemplateCopy.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

// Makes two copies of one hidden object, the first under a parent and kept, the second loose with
// a 0.5 s lifetime, then asks for a copy of a null template. Both copies live in the same game, so
// the time run to end the second also shows that the first stays.
TEST(TemplateCopyTest, TheCopyOfAHiddenTemplateIsShownWhereAskedAndGoesWhenItsTimeIsUp) {
  TestGame game;
  SceneObject& original = game.ActiveScene().CreateObject("Ring");
  original.SetActive(false);
  SceneObject& person = game.ActiveScene().CreateObject("Person");
  person.transform.SetPosition({5, 0, 0});
  game.RunFrames(1);

  SceneObject* kept = SpawnShown(game.engine, &original, {5, 1, 0}, EulerToQuat({0, 90, 0}), &person);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->ActiveSelf());
  EXPECT_FALSE(original.ActiveSelf()) << "the template stays hidden";
  EXPECT_EQ(kept->Parent(), &person);
  EXPECT_TRUE(VecNear(kept->transform.localPosition, {0, 1, 0}, 1e-5f)) << "the world placement kept under the parent";
  EXPECT_NEAR(kept->transform.EulerAngles().y, 90.0f, 1e-3f);

  const Handle<SceneObject> brief = SpawnShown(game.engine, &original, {0, 0, 0}, kQuatIdentity, nullptr, 0.5f);
  // 0.4 s falls short of the 0.5 s lifetime and the further 0.2 s makes 0.6 s, just past it. The
  // handle reads false once its object is destroyed.
  game.RunFor(0.4);
  EXPECT_TRUE(brief);
  game.RunFor(0.2);
  EXPECT_FALSE(brief) << "destroyed 0.5 s later";
  EXPECT_TRUE(Handle<SceneObject>(kept));

  EXPECT_EQ(SpawnShown(game.engine, nullptr, {0, 0, 0}), nullptr);
  EXPECT_TRUE(game.log.Contains("nothing copied"));
}

}  // namespace
}  // namespace sg
