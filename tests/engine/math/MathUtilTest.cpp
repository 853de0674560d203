/*
 * Checks the blending, stepping and aiming helpers for scalars, vectors, angles and quaternions.
 * Three demands run through the tests: blends stop at their ends unless named unclamped, steps
 * towards a target do not pass it, and degenerate input still gives finite results. Quaternion
 * results are mostly measured with AngleBetween, which has a test of its own, because q and -q are
 * the same rotation and comparing components would tell them apart.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Euler.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

void ExpectFinite(Quat q) {
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))
      << q.w << " " << q.x << " " << q.y << " " << q.z;
}

void ExpectFinite(Vec3 v) {
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << v.x << " " << v.y << " " << v.z;
}

// Builds the rotation straight from glm, so the expected values don't depend on the helpers under
// test.
Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kWorldUp); }

TEST(MathUtilTest, ScalarBlendsClampAndHitEndpointsExactly) {
  EXPECT_EQ(0.9f, Lerp(3.3f, 0.9f, 1.0f));  // a + (b - a) * t would miss by an ulp
  EXPECT_EQ(3.3f, Lerp(3.3f, 0.9f, 0.0f));
  EXPECT_FLOAT_EQ(15.0f, Lerp(10, 20, 0.5f));
  // A t outside 0..1 is held to the nearer end, while LerpUnclamped below carries on along the
  // line: 10 + 10 * 2 = 30.
  EXPECT_EQ(20.0f, Lerp(10, 20, 3.0f));
  EXPECT_EQ(10.0f, Lerp(10, 20, -1.0f));
  EXPECT_FLOAT_EQ(30.0f, LerpUnclamped(10, 20, 2.0f));
  EXPECT_FLOAT_EQ(0.0f, LerpUnclamped(10, 20, -1.0f));
  EXPECT_TRUE(VecNear(Lerp(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 7.0f), {1, 2, 3}, 0.0f));

  EXPECT_FLOAT_EQ(0.5f, InverseLerp(10, 20, 15));
  // The range may run downwards: (17.5 - 20) / (10 - 20) = 0.25.
  EXPECT_FLOAT_EQ(0.25f, InverseLerp(20, 10, 17.5f));
  EXPECT_EQ(1.0f, InverseLerp(10, 20, 99));
  EXPECT_EQ(0.0f, InverseLerp(10, 20, -99));
  // An empty range would divide 0 by 0; the agreed answer is 0, not NaN.
  EXPECT_EQ(0.0f, InverseLerp(5, 5, 5));

  EXPECT_EQ(2.0f, Clamp(5, -1, 2));
  EXPECT_EQ(-1.0f, Clamp(-5, -1, 2));
  EXPECT_EQ(0.5f, Clamp01(0.5f));
  EXPECT_EQ(1.0f, Clamp01(1.5f));
}

TEST(MathUtilTest, MoveTowardsNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // The last two rows give a negative maxDelta, which moves away from the target with no limit:
  // from 0 with target 10 by -2 goes to -2.
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {10, 0, 10, 0}, {5, 5, 1, 5}, {0, 10, -2, -2}, {10, 0, -2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_EQ(c.expected, MoveTowards(c.current, c.target, c.maxDelta));
  }

  // Repeated steps land on the target exactly, which code waiting for arrival with == relies on.
  Vec3 p{0, 0, 0};
  const Vec3 target{3, 4, 0};
  // The distance is 5, so the steps leave 3.5, 2, 0.5 and then 0. The last step is shorter than
  // 1.5, which is why the expected distance is cut off at 0.
  for (int i = 0; i < 4; ++i) {
    const float before = glm::length(target - p);
    p = MoveTowards(p, target, 1.5f);
    EXPECT_NEAR(std::max(before - 1.5f, 0.0f), glm::length(target - p), 1e-5f);
  }
  EXPECT_EQ(target, p);
  // Away from (3, 4, 0) means along (-0.6, -0.8, 0), here for one unit. At the target there is no
  // direction to flee in, so the next check expects no movement.
  EXPECT_TRUE(VecNear(MoveTowards(Vec3{0, 0, 0}, target, -1.0f), {-0.6f, -0.8f, 0}, 1e-5f));
  EXPECT_EQ(target, MoveTowards(target, target, -1.0f));
}

TEST(MathUtilTest, LerpAngleGoesTheShortWay) {
  struct Case {
    float a, b, t, expected;
  };
  // From 0 to 270 the short way is -90, so halfway is -45, returned as 315. From 350 to 10 a
  // quarter of the way is 5 degrees on, at 355. A t of 2 or -1 stops at an end.
  const Case cases[] = {
      {350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {350, 10, 0.25f, 355}, {0, 90, 0.5f, 45},  {0, 270, 0.5f, 315},
      {350, 10, 1, 10},   {350, 10, 2, 10},   {350, 10, -1, 350},    {-10, 10, 0.5f, 0}, {720, 45, 1, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.t);
    const float got = LerpAngle(c.a, c.b, c.t);
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 360.0f);
    EXPECT_NEAR(0.0f, DeltaAngle(c.expected, got), 1e-4f);
  }
  // Each component takes its own short way: x crosses 0, y goes backwards to 315 and z moves
  // plainly to 110. Only x is compared through DeltaAngle, since rounding may leave it just below
  // 360.
  const Vec3 e = AngleLerp({350, 0, 100}, {10, 270, 120}, 0.5f);
  EXPECT_NEAR(0.0f, DeltaAngle(0, e.x), 1e-4f);
  EXPECT_NEAR(315.0f, e.y, 1e-4f);
  EXPECT_NEAR(110.0f, e.z, 1e-4f);
}

TEST(MathUtilTest, QuatSlerpTakesTheShorterArc) {
  const Quat a = Yaw(0);
  const Quat b = Yaw(90);
  EXPECT_NEAR(0.0f, AngleBetween(Yaw(45), Slerp(a, b, 0.5f)), 1e-3f);
  // -b is the same rotation; the long way round would pass through yaw 225.
  EXPECT_NEAR(0.0f, AngleBetween(Yaw(45), Slerp(a, -b, 0.5f)), 1e-3f);
  EXPECT_NEAR(0.0f, AngleBetween(b, Slerp(a, b, 5.0f)), 1e-3f);
  EXPECT_NEAR(0.0f, AngleBetween(a, Slerp(a, b, -5.0f)), 1e-3f);
  // Tiny turns keep their proportion instead of snapping to an endpoint.
  EXPECT_NEAR(0.005f, AngleBetween(a, Slerp(a, Yaw(0.01f), 0.5f)), 1e-4f);
  // Equal inputs have no arc between them, and the usual division by the sine of its angle would
  // be 0 / 0.
  ExpectFinite(Slerp(a, a, 0.5f));
}

TEST(MathUtilTest, VectorSlerpBlendsDirectionAndLength) {
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 expected;
  };
  const float h = std::sqrt(0.5f);
  // Direction follows the arc while length blends linearly: lengths 1 and 2 give 1.5 halfway. A
  // zero vector has no direction, so the other one's is used, as in a quarter of (0, 0, 4) giving
  // (0, 0, 1).
  const Case cases[] = {
      {{1, 0, 0}, {0, 2, 0}, 0.5f, Vec3{h, h, 0} * 1.5f},
      {{1, 0, 0}, {0, 2, 0}, 1.0f, {0, 2, 0}},
      {{1, 0, 0}, {0, 2, 0}, 9.0f, {0, 2, 0}},
      {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
      {{0, 0, 0}, {0, 0, 4}, 0.25f, {0, 0, 1}},
      {{0, 0, 2}, {0, 0, 0}, 0.5f, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t);
    EXPECT_TRUE(VecNear(Slerp(c.a, c.b, c.t), c.expected, 1e-5f));
  }

  // Opposite vectors: some perpendicular direction halfway, full length throughout.
  for (Vec3 a : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -2}}) {
    // Opposite vectors have no single arc between them, so the test asks for length and a right
    // angle but not for a particular direction.
    const Vec3 mid = Slerp(a, -a, 0.5f);
    ExpectFinite(mid);
    EXPECT_NEAR(glm::length(a), glm::length(mid), 1e-5f);
    EXPECT_NEAR(0.0f, glm::dot(a, mid), 1e-5f);
    EXPECT_TRUE(VecNear(Slerp(a, -a, 1.0f), -a, 1e-5f));
  }
}

TEST(MathUtilTest, LookRotationAimsZAndKeepsYNearUp) {
  struct Case {
    Vec3 forward, up;
    Vec3 ownY;  // where the object's y axis should end up
  };
  // Up is a hint: the part of it along forward is removed and the rest scaled to length 1. For
  // forward (0, 1, 1) and up (0, 1, 0) that leaves (0, 0.5, -0.5), the (0, 1, -1) direction. Input
  // lengths don't matter.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}, {0, 1, 0}},
      {{0, 0, 5}, {0, 3, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0.3f, 1, 0}, {0, 1, 0}},
      {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
      {{0, 1, 1}, {0, 1, 0}, Vec3{0, 1, -1} / std::sqrt(2.0f)},
      // Degenerate up: straight up or down gets the up that pitching from level gives.
      {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, -2, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {0, 0, 0}, {0, 0, -1}},
      {{1, 0, 0}, {-4, 0, 0}, {0, 1, 0}},
      {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z << " up "
                                    << c.up.x << "," << c.up.y << "," << c.up.z);
    const Quat q = LookRotation(c.forward, c.up);
    ExpectFinite(q);
    EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
    EXPECT_TRUE(VecNear(q * kWorldForward, glm::normalize(c.forward), 1e-5f));
    EXPECT_TRUE(VecNear(q * kWorldUp, c.ownY, 1e-5f));
  }
  EXPECT_NEAR(0.0f, AngleBetween(Yaw(90), LookRotation({1, 0, 0})), 1e-3f);
  // A forward of zero, or one too short to give a direction, yields no turn at all.
  EXPECT_EQ(kQuatIdentity, LookRotation({0, 0, 0}));
  EXPECT_EQ(kQuatIdentity, LookRotation({1e-9f, 0, 0}, {0, 0, 0}));
  // Forward is almost parallel to up, so little of up remains to build the axes from. The result
  // must still be finite.
  ExpectFinite(LookRotation({1e-3f, 1, 0}, {0, 1, 0}));
}

TEST(MathUtilTest, RotateTowardsStepsWithoutPassing) {
  const Quat from = Yaw(0);
  const Quat to = Yaw(90);
  struct Case {
    float maxDegrees;
    float expectedYaw;
  };
  // A negative step turns away from the target and stops once it is directly opposite: -500 ends
  // at yaw -90, which is 180 degrees from 90.
  const Case cases[] = {{30, 30}, {90, 90}, {100, 90}, {0, 0}, {-30, -30}, {-500, -90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDegrees);
    const Quat q = RotateTowards(from, to, c.maxDegrees);
    EXPECT_NEAR(0.0f, AngleBetween(Yaw(c.expectedYaw), q), 1e-3f);
  }
  EXPECT_EQ(to, RotateTowards(from, to, 90.0f));  // arrival is exact
  EXPECT_EQ(to, RotateTowards(to, to, 1.0f));
}

TEST(MathUtilTest, AngleBetweenIsInDegreesAndIgnoresSign) {
  EXPECT_NEAR(90.0f, AngleBetween(Yaw(0), Yaw(90)), 1e-4f);
  EXPECT_NEAR(180.0f, AngleBetween(Yaw(0), Yaw(180)), 1e-4f);
  // A turn of 270 is 90 the other way round, so the answer does not go above 180.
  EXPECT_NEAR(90.0f, AngleBetween(Yaw(0), Yaw(270)), 1e-3f);
  EXPECT_NEAR(0.0f, AngleBetween(Yaw(40), -Yaw(40)), 1e-4f);
  // acos(dot) would read this as 0 or as a few hundredths.
  EXPECT_NEAR(0.01f, AngleBetween(Yaw(0), Yaw(0.01f)), 1e-4f);
  // Turning by 60 degrees about the object's own x axis must measure 60 whatever rotation it
  // starts from.
  EXPECT_NEAR(60.0f,
              AngleBetween(EulerToQuat({10, 20, 30}),
                           EulerToQuat({10, 20, 30}) * glm::angleAxis(glm::radians(60.0f), kWorldRight)),
              1e-3f);
}

TEST(MathUtilTest, Approximately) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the size of the numbers: at a million 0.5 is close enough and 8 is
  // not. Near zero a small fixed allowance remains. Equal infinities need care because their
  // difference is NaN, while NaN matches nothing, itself included.
  const Case cases[] = {
      {1.0f, 1.0f, true},         {100.0f, 100.00005f, true}, {1.0f, 1.0001f, false},
      {0.0f, 1e-7f, true},        {0.0f, 1e-5f, false},       {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 8.0f, false}, {INFINITY, INFINITY, true}, {NAN, NAN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(c.expected, Approximately(c.a, c.b));
  }
}

}  // namespace
}  // namespace sg
