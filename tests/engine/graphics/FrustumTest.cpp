// Frustum and Bounds: boxes in, out of and across a camera's frustum and an orthographic volume, a box
// swept along a direction, and world boxes of turned and scaled meshes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Frustum.h"

namespace sg {
namespace {

// Tests boxes against view volumes built directly from projection matrices, with no camera object,
// so the coordinates are eye space looking down -z. Boxes are given by centre and half size to
// keep the expected answers easy to work out by hand. The last test builds a world box from a
// model matrix and compares it with one found corner by corner.
Bounds Box(Vec3 centre, float half) {
  Bounds b;
  b.min = centre - Vec3(half);
  b.max = centre + Vec3(half);
  return b;
}

// An OpenGL camera at the origin looking down -z: 90 degrees, square, 1 to 100 m.
const Mat4 kPerspective = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);

TEST(FrustumTest, BoxesInOutAndAcrossTheVolume) {
  struct Case {
    const char* where;
    Mat4 projection;
    Bounds box;
    bool inside;
  } cases[] = {
      {"ahead", kPerspective, Box({0, 0, -10}, 1), true},
      {"behind", kPerspective, Box({0, 0, 10}, 1), false},
      {"nearer than the near plane", kPerspective, Box({0, 0, -0.2f}, 0.1f), false},
      {"beyond the far plane", kPerspective, Box({0, 0, -120}, 1), false},
      {"left of the view", kPerspective, Box({-15, 0, -10}, 1), false},
      {"across the left edge", kPerspective, Box({-10.5f, 0, -10}, 1), true},
      {"above", kPerspective, Box({0, 15, -10}, 1), false},
      {"holding the camera", kPerspective, Box({0, 0, 0}, 5), true},
      {"orthographic, inside", glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 20.0f), Box({4, -4, -10}, 0.5f), true},
      {"orthographic, beside", glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 20.0f), Box({6, 0, -10}, 0.5f), false},
      {"empty", kPerspective, Bounds{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(Frustum(c.projection).Intersects(c.box), c.inside);
  }
}

TEST(FrustumTest, ASweptBoxReachesWhatItPassesOver) {
  const Frustum f(kPerspective);
  const Bounds left = Box({-30, 0, -10}, 1);
  EXPECT_FALSE(f.Intersects(left));
  EXPECT_TRUE(f.IntersectsSwept(left, {25, 0, 0})) << "swept into view";
  // The box ends at x = 29 to 31, outside on the right, so testing just its start and end
  // positions would miss it. A sweep of 10 stops at -21 to -19, still short of the left edge.
  EXPECT_TRUE(f.IntersectsSwept(left, {60, 0, 0})) << "swept through and out beyond";
  EXPECT_FALSE(f.IntersectsSwept(left, {-25, 0, 0})) << "swept away";
  EXPECT_FALSE(f.IntersectsSwept(left, {10, 0, 0})) << "not far enough";
}

TEST(BoundsTest, APlacedMeshsBoxHoldsItsTurnedAndScaledCorners) {
  const Vec3 lo(-0.5f, -1.0f, -0.25f), hi(0.5f, 1.0f, 0.25f);
  Mat4 model = glm::translate(Mat4(1.0f), Vec3(3, 2, 1));
  model = glm::rotate(model, glm::radians(30.0f), glm::normalize(Vec3(1, 2, 0.5f)));
  // The negative y scale mirrors the mesh, so transforming only `lo` and `hi` would not give the
  // extremes.
  model = glm::scale(model, Vec3(2.0f, -1.0f, 0.5f));
  const Bounds b = Bounds::Around(lo, hi, model);
  Vec3 tightMin(1e9f), tightMax(-1e9f);
  for (int i = 0; i < 8; ++i) {
    // The three bits of `i` pick low or high per axis: 5 is binary 101, giving high x, low y and
    // high z.
    const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec3 world = Vec3(model * Vec4(corner, 1.0f));
    tightMin = glm::min(tightMin, world);
    tightMax = glm::max(tightMax, world);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.min[k], tightMin[k], 1e-4f);
    EXPECT_NEAR(b.max[k], tightMax[k], 1e-4f);
  }
  EXPECT_FLOAT_EQ(b.DistanceTo(b.Centre()), 0.0f);
  // The point lies 3 and 4 past the largest corner on two axes, so the distance is the 3-4-5
  // diagonal.
  EXPECT_NEAR(b.DistanceTo(b.max + Vec3(3, 4, 0)), 5.0f, 1e-4f);
}

}  // namespace
}  // namespace sg
