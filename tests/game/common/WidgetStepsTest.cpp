// The null-safe widget steps taking handles: they act through live handles and do nothing, without a
// complaint, through stale or empty ones.
#include "game/common/WidgetSteps.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using namespace fixture;

// One panel goes through both halves: first with handles that resolve, then with the same handles
// once it has been destroyed, so the state of the handles is what differs between them.
TEST(WidgetStepsTest, HandleStepsActOnLiveHandlesAndSkipStaleOnes) {
  TestGame game;
  const json states = {{"states", {{{"name", "Idle"}}, {{"name", "Open"}}}}};
  ASSERT_EQ(game.LoadInline(SceneText(
                {Obj("Canvas", Vec3(0.0f), {Comp("Canvas")},
                     {UiElement("Panel", {0, 0}, {400, 400},
                                {Comp("Image"), Comp("Button"), Comp("Text"), Comp("AnimationController", states)},
                                {Obj("First"), Obj("Second")})})})),
            "");
  game.RunFrames(1);
  SceneObject& panel = *game.Find("Panel");
  const Handle<SceneObject> object(&panel);
  const Handle<Text> text(panel.GetComponent<Text>());
  const Handle<Image> image(panel.GetComponent<Image>());

  widget::SetText(text, "3/6");
  widget::SetFill(image, 0.25f);
  widget::SetPicture(object, "hat_3");
  widget::SetInteractable(object, false);
  widget::PlayState(object, "Open");
  EXPECT_EQ(text->text, "3/6");
  EXPECT_EQ(image->fillAmount, 0.25f);
  EXPECT_EQ(image->sprite, "hat_3");
  EXPECT_FALSE(panel.GetComponent<Button>()->interactable);
  EXPECT_EQ(panel.GetComponent<AnimationController>()->CurrentState(), "Open");
  EXPECT_EQ(widget::ChildAt(object, 1), game.Find("Second"));
  // The panel has two children, so index 1 is the last valid one and index 2 must give null
  // instead of reading past the end.
  EXPECT_EQ(widget::ChildAt(object, 2), nullptr);
  widget::Show(object, false);
  EXPECT_FALSE(panel.ActiveSelf());

  // `panel` is a plain reference and must not be used from here on; only the handles may be. The
  // assert stops the test if the handle still resolves, since the steps below would then prove
  // nothing about stale ones.
  game.engine.Destroy(&panel);
  game.RunFrames(1);
  ASSERT_FALSE(object);
  // Counted after the destruction, so lines logged by loading or destroying don't matter and only
  // the steps below can change the total.
  const size_t lines = game.log.Lines().size();
  widget::Show(object, true);
  widget::SetText(text, "x");
  widget::SetFill(image, 1.0f);
  widget::SetPicture(object, "hat_4");
  widget::SetInteractable(object, true);
  widget::PlayState(object, "Idle");
  widget::PlayEffect(object);
  EXPECT_EQ(widget::ChildAt(object, 0), nullptr);
  widget::Show(Handle<SceneObject>(), true);
  EXPECT_EQ(game.log.Lines().size(), lines) << "a missing part is no error";
}

}  // namespace
}  // namespace sg
