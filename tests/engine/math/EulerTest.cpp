/*
 * Checks the conversion from Euler angles in degrees to quaternions and back, together with the
 * angle helpers NormalizeAngle and DeltaAngle. EulerToQuat is first held against known vectors and
 * against glm products, and the later tests then use it to judge QuatToEuler by round trips. Where
 * the angles are unique they are compared one by one; where several triples mean the same turn,
 * the rotations are compared instead. Angles from a round trip are compared through DeltaAngle, so
 * 359.999 counts as close to 0.
 */
#include "engine/math/Euler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

// Two quaternions are the same rotation when they move the axes alike; comparing
// components would trip over q and -q.
void ExpectSameRotation(Quat expected, Quat actual, float tolerance = 1e-4f) {
  for (Vec3 axis : {kWorldRight, kWorldUp, kWorldForward}) {
    EXPECT_TRUE(VecNear(actual * axis, expected * axis, tolerance));
  }
}

// The range is half open: 0 is allowed and 360 is not. A NaN component fails both comparisons.
void ExpectInRange(Vec3 degrees) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(degrees[i], 0.0f) << "component " << i;
    EXPECT_LT(degrees[i], 360.0f) << "component " << i;
  }
}

TEST(EulerTest, SingleAxisTurnsFollowGlmsRightHandedSense) {
  struct Case {
    Vec3 euler;
    Vec3 from;
    Vec3 to;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw 90 turns forward to +x
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch 90 turns forward to -y
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll 90 turns +x to +y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    EXPECT_TRUE(VecNear(EulerToQuat(c.euler) * c.from, c.to, 1e-6f));
  }
}

TEST(EulerTest, RollIsAppliedFirstThenPitchThenYaw) {
  const Vec3 cases[] = {{30, 45, 60}, {-20, 170, 95}, {80, -30, 10}};
  for (Vec3 e : cases) {
    // In a quaternion product the rightmost factor acts first, so this reads as roll about z, then
    // pitch about x, then yaw about y.
    const Quat expected = glm::angleAxis(glm::radians(e.y), kWorldUp) * glm::angleAxis(glm::radians(e.x), kWorldRight) *
                          glm::angleAxis(glm::radians(e.z), kWorldForward);
    ExpectSameRotation(expected, EulerToQuat(e), 1e-6f);
  }
  // A wrong order gives a visibly different rotation for such angles.
  const Quat xyz = glm::angleAxis(glm::radians(30.0f), kWorldRight) * glm::angleAxis(glm::radians(45.0f), kWorldUp) *
                   glm::angleAxis(glm::radians(60.0f), kWorldForward);
  // Roll leaves the forward axis where it is, so the gap comes from swapping pitch and yaw: about
  // (0.71, -0.35, 0.61) against (0.61, -0.5, 0.61), a distance near 0.17.
  EXPECT_GT(glm::length(xyz * kWorldForward - EulerToQuat({30, 45, 60}) * kWorldForward), 0.1f);
}

TEST(EulerTest, InRangeAnglesComeBackUnchanged) {
  // Each pitch here lies within 90 degrees of level, meaning 0 to 90 or 270 to 360. Beyond that
  // the same rotation has another triple with a smaller pitch, and the input could not be expected
  // back.
  const Vec3 cases[] = {
      {0, 0, 0},           {10, 20, 30}, {45, 300, 170},  {350, 0, 359},
      {300, 359.5f, 0.5f}, {89, 10, 20}, {271, 200, 100}, {0.01f, 0.02f, 359.99f},
  };
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Vec3 back = QuatToEuler(EulerToQuat(e));
    ExpectInRange(back);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(0.0f, DeltaAngle(e[i], back[i]), 2e-3f) << "component " << i;
    }
  }
}

// The angles themselves are not compared because they may differ from the input: (100, 0, 0) is
// the same rotation as (80, 180, 180). What must hold is the range and the rotation.
TEST(EulerTest, OutOfRangeAnglesComeBackNormalisedAsTheSameRotation) {
  const Vec3 cases[] = {
      {-10, 370, 720.5f}, {100, 0, 0},    {180, 180, 180},      {-45, -45, -45},
      {135, 20, -170},    {0, -1e-6f, 0}, {-1e-5f, 360, -0.0f}, {1000, -1000, 5000},
  };
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quat q = EulerToQuat(e);
    const Vec3 back = QuatToEuler(q);
    ExpectInRange(back);
    ExpectSameRotation(q, EulerToQuat(back));
  }
}

TEST(EulerTest, GimbalLockPutsAllYawIntoY) {
  // In the expected triple roll is 0 and y carries the combined turn. With x = 90 that is yaw
  // minus roll: 30 - 40 = -10, which becomes 350. With x = 270 it is their sum: 30 + 40 = 70.
  struct Case {
    Vec3 euler;
    Vec3 expected;
  };
  // At x = 90 yaw and roll turn about the same world axis in opposite senses,
  // at x = 270 in the same sense.
  const Case cases[] = {
      {{90, 30, 40}, {90, 350, 0}},
      {{270, 30, 40}, {270, 70, 0}},
      {{-90, 10, 0}, {270, 10, 0}},
      {{90, 0, 0}, {90, 0, 0}},
      {{90, 123.4f, 277.7f}, {90, 205.7f, 0}},
      {{270, -400, 615}, {270, 215, 0}},
      // 450 leaves float noise of ~1e-7 in cos(x); still a lock.
      {{450, -350, 0}, {90, 10, 0}},
      {{450, -350, 100}, {90, 270, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    const Quat q = EulerToQuat(c.euler);
    const Vec3 back = QuatToEuler(q);
    ExpectInRange(back);
    for (int i = 0; i < 3; ++i) {
      // The tolerance is wider than for ordinary angles because close to a lock a tiny rounding
      // error in the quaternion becomes a much larger error in the angles.
      EXPECT_NEAR(0.0f, DeltaAngle(c.expected[i], back[i]), 1e-2f) << "component " << i;
    }
    ExpectSameRotation(q, EulerToQuat(back));
  }
}

TEST(EulerTest, NearGimbalLockKeepsTheRotation) {
  // Values on both sides of each pole, where yaw and roll are hard to tell apart. Only their
  // combined effect is checked, with a looser tolerance than elsewhere.
  for (float x : {89.9f, 89.99f, 89.999f, 90.001f, 269.99f, 270.01f}) {
    SCOPED_TRACE(x);
    const Quat q = EulerToQuat({x, 123, 45});
    const Vec3 back = QuatToEuler(q);
    ExpectInRange(back);
    ExpectSameRotation(q, EulerToQuat(back), 1e-3f);
  }
}

TEST(EulerTest, NormalizeAngle) {
  struct Case {
    float in;
    float out;
  };
  // The result is the input shifted by whole turns: -725 + 1080 = 355. For -1e-6, adding 360 in
  // float rounds to 360 itself, which is outside the range and must come out as 0.
  const Case cases[] = {
      {0, 0},     {359.5f, 359.5f}, {360, 0},   {720, 0},    {370, 10},
      {-90, 270}, {-360, 0},        {-0.0f, 0}, {-1e-6f, 0}, {-725, 355},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const float out = NormalizeAngle(c.in);
    EXPECT_FLOAT_EQ(c.out, out);
    // Negative zero compares equal to 0, so the check above would let it through; its sign bit has
    // to be tested separately.
    EXPECT_FALSE(std::signbit(out));
    EXPECT_LT(out, 360.0f);
  }
}

TEST(EulerTest, DeltaAngleTakesTheShorterWay) {
  struct Case {
    float from;
    float to;
    float delta;
  };
  // Results lie above -180 and up to 180. From 350 to 10 the raw difference -340 becomes 20, and a
  // half turn gives +180 whichever way it is asked. Whole turns vanish: -30 to 1050 is 0.
  const Case cases[] = {
      {0, 10, 10},   {10, 0, -10},   {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
      {180, 0, 180}, {0, -180, 180}, {0, 190, -170}, {720, 30, 30},  {-30, 1050, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(c.delta, DeltaAngle(c.from, c.to), 1e-4f);
  }
}

}  // namespace
}  // namespace sg
