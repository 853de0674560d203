// The still town's shadow depth kept aside while the camera stays put: it is used only while it still holds
// what the casters are. A still caster that moves, or a camera that moves, makes the shadows fall where they
// now fall on the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/RenderFixture.h"

namespace sg {
namespace {

class KeptShadowTest : public RenderFixture {};

// A camera 10 m up looking straight down at a grey ground, under a sun leaning 45 degrees towards +z, and
// a 4 m post at x = -2 whose shadow falls on the ground towards +z (from z = 0 to about z = 4).
const std::string kPostFromAbove = Scene(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60}}]},
    {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "components": [
      {"type": "MeshRenderer",
       "fields": {"mesh": "plane", "meshSize": [60, 1, 60], "materials": [{"color": [0.6, 0.6, 0.6]}]}}]},
    {"name": "Post", "position": [-2, 2, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1, 4, 1]}}]})");

TEST_F(KeptShadowTest, ShadowsFollowAStillCasterOrTheCameraThatMoved) {
  struct Case {
    const char* change;
    std::function<void(TestGame&)> apply;
  } cases[] = {
      {"the post moved", [](TestGame& g) { g.Find("Post")->transform.localPosition.x = 2; }},
      {"the post made inactive", [](TestGame& g) { g.Find("Post")->SetActive(false); }},
      {"the camera moved", [](TestGame& g) { g.Find("Main Camera")->transform.localPosition.x = -1; }},
  };
  Open(108, 192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Load(kPostFromAbove);
    // Long enough for the post to be batched and its shadow's depth kept (from its second frame alike).
    for (int i = 0; i < StaticBatches::kSettleFrames + 3; ++i) Frame();
    ASSERT_EQ(Stats().batched, 2);
    const Pixels before = Frame();
    const float lit = Luma(AtWorld(before, {0, 0, -3}));
    ASSERT_LT(Luma(AtWorld(before, {-2, 0, 2.5f})), 0.75f * lit) << "the post's shadow, before";

    c.apply(game);
    const Pixels after = Frame();
    const float now = Luma(AtWorld(after, {-2, 0, 2.5f}));
    if (std::string(c.change) == "the camera moved") {
      // The post still stands where it stood: its shadow is still there, seen from elsewhere.
      EXPECT_LT(now, 0.75f * Luma(AtWorld(after, {0, 0, -3}))) << "the post's shadow, seen from elsewhere";
    } else {
      EXPECT_GT(now, 0.9f * lit) << "where the post's shadow was";
    }
    if (std::string(c.change) == "the post moved") {
      EXPECT_LT(Luma(AtWorld(after, {2, 0, 2.5f})), 0.75f * lit) << "where its shadow falls now";
    }
  }
}

}  // namespace
}  // namespace sg
