// The canvases and UI colliders an engine draws and tests are its own: two engines alive side by side
// (the tests' fixtures, a preview world) each see theirs alone, and a change in one leaves the other's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiCircleCollider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

struct UiOf {
  Canvas* canvas = nullptr;
  UiCollider* collider = nullptr;
};

UiOf BuildUi(TestGame& game) {
  InstallUi(game.engine);
  SceneObject& root = game.ActiveScene().CreateObject("Canvas");
  UiOf ui{&root.AddComponent<Canvas>(), nullptr};
  SceneObject& ring = game.ActiveScene().CreateObject("Ring", &root);
  ring.AddComponent<UiRect>();
  ui.collider = &ring.AddComponent<UiCircleCollider>();
  game.RunFrames(1);
  return ui;
}

TEST(UiRegistry, EachEngineListsOnlyItsOwnCanvasesAndColliders) {
  TestGame one, two;
  const UiOf a = BuildUi(one);
  const UiOf b = BuildUi(two);
  EXPECT_EQ(Canvas::InDrawOrder(one.engine), std::vector<Canvas*>{a.canvas});
  EXPECT_EQ(Canvas::InDrawOrder(two.engine), std::vector<Canvas*>{b.canvas});
  EXPECT_EQ(UiCollider::Live(one.engine), std::vector<UiCollider*>{a.collider});
  EXPECT_EQ(UiCollider::Live(two.engine), std::vector<UiCollider*>{b.collider});

  a.canvas->SetEnabled(false);
  a.collider->SetEnabled(false);
  EXPECT_TRUE(Canvas::InDrawOrder(one.engine).empty());
  EXPECT_TRUE(UiCollider::Live(one.engine).empty());
  EXPECT_EQ(Canvas::InDrawOrder(two.engine), std::vector<Canvas*>{b.canvas});
  EXPECT_EQ(UiCollider::Live(two.engine), std::vector<UiCollider*>{b.collider});
}

}  // namespace
}  // namespace sg
