// What the renderer leaves out: meshes outside the camera's frustum are not drawn and those inside are,
// drawn alone or within a batch of the still town; a caster outside the view still shadows it when its
// shadow falls there, and casts nothing when it cannot; round shapes far away are drawn coarser.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/RenderFixture.h"

namespace sg {
namespace {

class CullingTest : public RenderFixture {};

std::string RedBox(Vec3 at, float size = 1.0f) {
  const std::string s = std::to_string(size);
  return R"(, {"name": "Box", "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
         std::to_string(at.z) + R"(], "components": [{"type": "MeshRenderer", "fields": {"meshSize": [)" + s + "," + s +
         "," + s + R"(], "materials": [{"color": [1, 0, 0]}]}}]})";
}

TEST_F(CullingTest, OnlyMeshesInTheFrustumAreDrawn) {
  struct Case {
    const char* where;
    Vec3 at;
    bool seen;
  } cases[] = {
      {"ahead", {0, 1, 0}, true},
      {"behind the camera", {0, 1, -8}, false},
      {"far to the left", {-30, 1, 0}, false},
      {"above", {0, 30, 0}, false},
      {"beyond the far plane", {0, 1, 60}, false},
      {"across the left edge", {-1.9f, 1, 0}, true},
  };
  Open(108, 192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Load(LookingAlongZ(RedBox(c.at)));
    // Drawn alone on its first frame, within a batch once it has stayed put.
    // The first frame, and the first frame batched (from the frame after it the still town's whole shadow
    // map is drawn once and kept: ShadowMap::KeepStill).
    bool wasBatched = false;
    for (int frame = 1; frame <= StaticBatches::kSettleFrames + 1; ++frame) {
      const Pixels p = Frame();
      const bool batched = Stats().batched > 0;
      const bool firstBatched = batched && !wasBatched;
      wasBatched = batched;
      if (frame != 1 && !firstBatched) continue;
      SCOPED_TRACE(frame == 1 ? "alone" : "batched");
      EXPECT_EQ(Stats().batched, frame == 1 ? 0 : 1);
      EXPECT_EQ(Stats().opaque.triangles, c.seen ? 12 : 0);
      if (frame == 1) {
        EXPECT_EQ(Stats().culled, c.seen ? 0 : 1);
      }
      if (c.seen) {
        // Its middle, or for the one across the edge, the screen's left edge where it is.
        const Color seen =
            c.at.x == 0.0f ? AtWorld(p, c.at - Vec3(0, 0, 0.5f)) : p.At(1, static_cast<int>(PixelOf(c.at).y));
        EXPECT_TRUE(IsRed(seen));
      }
    }
  }
}

// A camera 10 m up looking straight down at a grey ground (it sees z within -5.8..5.8 m) under a sun
// leaning 45 degrees towards +z, so shadows fall towards +z as long as their casters are tall.
std::string FromAbove(const std::string& objects) {
  return Scene(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60}}]},
    {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [60, 1, 60], "materials": [{"color": [0.6, 0.6, 0.6]}]}}]})" +
               objects);
}

std::string Post(const char* name, Vec3 at, float height) {
  return R"(, {"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(at.x) + "," +
         std::to_string(at.y) + "," + std::to_string(at.z) + R"(], "components": [{"type": "MeshRenderer",
         "fields": {"meshSize": [1, )" +
         std::to_string(height) + R"(, 1]}}]})";
}

TEST_F(CullingTest, ACasterOutOfViewShadowsItOnlyWhereItsShadowFalls) {
  Open(108, 192);
  // Behind the view's edge (z < -5.8), 8 m tall: its shadow reaches z = -1. The other one's shadow falls
  // away from the view.
  const std::string intoView = Post("Into view", {0, 4, -9}, 8), away = Post("Away", {0, 4, 9}, 8);
  for (bool withAway : {false, true}) {
    SCOPED_TRACE(withAway ? "with a caster whose shadow falls away" : "alone");
    Load(FromAbove(intoView + (withAway ? away : "")));
    // The first frame, and the first frame batched (from the frame after it the still town's whole shadow
    // map is drawn once and kept: ShadowMap::KeepStill).
    bool wasBatched = false;
    for (int frame = 1; frame <= StaticBatches::kSettleFrames + 1; ++frame) {
      const Pixels p = Frame();
      const bool batched = Stats().batched > 0;
      const bool firstBatched = batched && !wasBatched;
      wasBatched = batched;
      if (frame != 1 && !firstBatched) continue;
      SCOPED_TRACE(frame == 1 ? "alone" : "batched");
      EXPECT_EQ(Stats().opaque.triangles, 2) << "only the ground is in view";
      const float shadowed = Luma(AtWorld(p, {0, 0, -3})), lit = Luma(AtWorld(p, {2, 0, -3}));
      EXPECT_LT(shadowed, 0.75f * lit) << "in the shadow " << shadowed << ", beside it " << lit;
      EXPECT_GT(Luma(AtWorld(p, {0, 0, 2})), 0.9f * lit) << "beyond the shadow's end";
      // The ground and the post casting into the view: 2 + 12 triangles, whatever is beside them.
      EXPECT_EQ(Stats().shadow.triangles, 14);
    }
    EXPECT_TRUE(wasBatched);
  }
}

TEST_F(CullingTest, RoundShapesFarAwayAreDrawnWithFewerTriangles) {
  Open(108, 192);
  int nearer = 0;
  for (float z : {0.0f, 10.0f, 40.0f}) {
    SCOPED_TRACE(z);
    Load(LookingAlongZ(R"(, {"name": "Ball", "position": [0, 1, )" + std::to_string(z) + R"(], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "materials": [{"color": [1, 0, 0]}]}}]})"));
    const Pixels p = Frame();
    EXPECT_TRUE(IsRed(AtWorld(p, {0, 1, z - 0.5f}))) << "it is drawn";
    const int triangles = Stats().opaque.triangles;
    if (nearer > 0) {
      EXPECT_LT(triangles, nearer);
    }
    nearer = triangles;
  }
}

}  // namespace
}  // namespace sg
