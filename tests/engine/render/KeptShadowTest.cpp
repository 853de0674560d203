// The still town's shadow depth kept aside while the shadow map stays put: it is used only while it still
// holds what the casters are. A still caster that moves, or a camera that moves, makes the shadows fall
// where they now fall on the next frame, and a shadow that comes into view as the camera moves is there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShadowMap.h"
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

// The map's placement moves in steps: a camera moving a little keeps it, and wherever the camera is, the
// view up to the shadows' distance lies inside the map.
TEST_F(KeptShadowTest, TheMapHoldsStillWhileTheCameraMovesALittleAndAlwaysHoldsTheView) {
  Open(54, 96);
  ShadowMap map(1024, 60.0f);
  Random random(3);
  int kept = 0, moves = 0;
  for (int i = 0; i < 200; ++i) {
    FrameView view;
    view.screen = {540.0f, 960.0f};
    view.towardSun = glm::normalize(Vec3(0.3f, 0.8f, -0.5f));
    view.cameraPosition = {random.Range(-80.0f, 80.0f), random.Range(1.0f, 30.0f), random.Range(-80.0f, 80.0f)};
    const float yaw = random.Range(0.0f, 6.28f), pitch = random.Range(-1.2f, 0.2f);
    view.cameraForward = {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    view.cameraRight = glm::normalize(glm::cross(kWorldUp, view.cameraForward));
    view.cameraUp = glm::cross(view.cameraForward, view.cameraRight);
    Mat4 placed{1.0f};
    for (int step = 0; step < 2; ++step) {
      map.Fit(view);
      const float tanY = std::tan(0.5f * view.fieldOfView * kDeg2Rad), aspect = view.screen.x / view.screen.y;
      for (float d : {view.nearPlane, map.Distance()})
        for (float sx : {-1.0f, 1.0f})
          for (float sy : {-1.0f, 1.0f}) {
            const Vec3 corner = view.cameraPosition + view.cameraForward * d +
                                view.cameraRight * (sx * d * tanY * aspect) + view.cameraUp * (sy * d * tanY);
            const Vec4 inMap = map.LightViewProjection() * Vec4(corner, 1.0f);
            ASSERT_LT(std::max({std::abs(inMap.x), std::abs(inMap.y), std::abs(inMap.z)}), 1.0f)
                << "a corner of the view out of the map, camera at " << view.cameraPosition.x << ", "
                << view.cameraPosition.y << ", " << view.cameraPosition.z;
          }
      if (step == 1) {
        ++moves;
        kept += map.LightViewProjection() == placed;
      }
      placed = map.LightViewProjection();
      view.cameraPosition += view.cameraRight * 0.2f;
    }
  }
  EXPECT_GT(kept, moves * 9 / 10) << "a camera moved by 20 cm keeps the map where it is";
}

// A post's shadow out of the view comes into it while the camera moves along: the depth kept while it was
// out of view holds it (what is kept is the whole map, not the texels the view read then).
TEST_F(KeptShadowTest, AShadowComingIntoViewIsInTheKeptDepth) {
  Open(108, 192);
  Load(Scene(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [5, 3, -5], "rotation": [20, 0, 0], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 50}}]},
    {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "components": [
      {"type": "MeshRenderer",
       "fields": {"mesh": "plane", "meshSize": [80, 1, 80], "materials": [{"color": [0.6, 0.6, 0.6]}]}}]},
    {"name": "Post", "position": [13, 2, 3], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1, 4, 1]}}]})"));
  for (int i = 0; i < StaticBatches::kSettleFrames + 3; ++i) Frame();
  ASSERT_EQ(Stats().batched, 2);
  // The post's shadow falls away from the sun, on the ground from z = 3 to about z = 6.
  const Vec3 inShadow{13.0f, 0.0f, 5.0f}, beside{11.0f, 0.0f, 5.0f};
  const auto inView = [&] { return PixelOf(inShadow).x >= 1.0f && PixelOf(inShadow).x <= 106.0f; };
  ASSERT_FALSE(inView());
  // A frame that draws nothing into the map copies back the depth kept by the last frame that drew.
  bool outOfViewWhenKept = false;
  int checked = 0;
  for (int frame = 0; frame < 24; ++frame) {
    game.Find("Main Camera")->transform.localPosition.x += 0.25f;
    const Pixels p = Frame();
    const bool restored = Stats().shadow.triangles == 0;
    if (!restored) outOfViewWhenKept = !inView();
    if (!restored || !outOfViewWhenKept || !inView()) continue;
    SCOPED_TRACE(frame);
    EXPECT_LT(Luma(AtWorld(p, inShadow)), 0.75f * Luma(AtWorld(p, beside))) << "the post's shadow";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no frame saw the shadow from depth kept while it was out of view";
}

}  // namespace
}  // namespace sg
