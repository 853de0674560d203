/*
 * Holds SmoothDamp against the exact motion of a critically damped spring and checks its behaviour
 * at the limits. Each call returns the new position and updates the velocity passed by reference,
 * so a caller must keep that velocity from one step to the next. The tests cover independence from
 * step size, approach without overshoot, the speed cap, steps that are not positive, and agreement
 * between the scalar and vector forms.
 */
#include "engine/math/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sg {
namespace {

// Position and velocity in double, so the reference adds no noticeable rounding to the float
// results it judges.
struct Exact {
  double x;
  double v;
};

// The critically damped spring solved on paper, for comparison.
Exact ClosedForm(double x0, double v0, double target, double smoothTime, double t) {
  const double w = 2.0 / smoothTime;
  const double c0 = x0 - target;
  // Chosen so that the velocity at t = 0 is v0. Starting at rest from 0 towards 10 with smoothTime
  // 0.5 gives w = 4, c0 = -10 and c1 = -40; at t = 0.5 the position is 10 - 30 * exp(-2), about
  // 5.94.
  const double c1 = v0 + w * c0;
  const double e = std::exp(-w * t);
  return {target + (c0 + c1 * t) * e, (c1 - w * (c0 + c1 * t)) * e};
}

TEST(SmoothDampTest, FollowsTheClosedFormWhateverTheStepSizes) {
  struct Case {
    float x0, v0, target, smoothTime;
  };
  const Case cases[] = {
      {0, 0, 10, 0.5f},
      {0, 3, 10, 0.5f},
      {5, -40, -2, 0.3f},
      {100, 0, 99, 2.0f},
  };
  // Uneven frame times, used in rotation. An approximate integrator would drift by an amount that
  // depends on them.
  const float steps[] = {0.003f, 0.017f, 0.011f, 0.033f, 0.0005f, 0.05f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << " v " << c.v0 << " -> " << c.target);
    float x = c.x0;
    float v = c.v0;
    double t = 0.0;
    for (int i = 0; i < 300; ++i) {
      const float dt = steps[i % 6];
      x = SmoothDamp(x, c.target, v, c.smoothTime, dt);
      t += dt;
      if (i % 50 == 49) {
        const Exact e = ClosedForm(c.x0, c.v0, c.target, c.smoothTime, t);
        EXPECT_NEAR(e.x, x, 1e-4) << "after " << t << " s";
        EXPECT_NEAR(e.v, v, 1e-4) << "after " << t << " s";
      }
    }
  }
}

TEST(SmoothDampTest, HundredSmallStepsEqualOneBigStep) {
  float xSmall = 2.0f, vSmall = 1.5f;
  for (int i = 0; i < 100; ++i) {
    xSmall = SmoothDamp(xSmall, 7.0f, vSmall, 0.8f, 0.01f);
  }
  float xBig = 2.0f, vBig = 1.5f;
  xBig = SmoothDamp(xBig, 7.0f, vBig, 0.8f, 1.0f);
  EXPECT_NEAR(xBig, xSmall, 1e-4f);
  EXPECT_NEAR(vBig, vSmall, 1e-4f);

  Vec3 pSmall{1, 2, 3}, velSmall{0, 1, -1};
  for (int i = 0; i < 100; ++i) {
    pSmall = SmoothDamp(pSmall, Vec3{-4, 0, 8}, velSmall, 0.8f, 0.01f);
  }
  // The call changes the velocity, so the single big step needs its own copy of the starting
  // value.
  Vec3 velBig{0, 1, -1};
  const Vec3 pBig = SmoothDamp(Vec3{1, 2, 3}, Vec3{-4, 0, 8}, velBig, 0.8f, 1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(pBig[i], pSmall[i], 1e-4f);
    EXPECT_NEAR(velBig[i], velSmall[i], 1e-4f);
  }
}

TEST(SmoothDampTest, FromRestNeverPassesTheTarget) {
  struct Case {
    float start, target, smoothTime, dt, maxSpeed;
  };
  // The row with smoothTime 0 must still give finite values, although the spring rate divides by
  // it. Others use long steps or a low speed cap.
  const Case cases[] = {
      {0, 10, 0.5f, 1.0f / 60, INFINITY}, {10, -3, 0.1f, 0.1f, INFINITY}, {0, 1e4f, 1.0f, 0.02f, 5.0f},
      {0, 1, 0.0f, 0.5f, INFINITY},       {-2, -1, 3.0f, 0.33f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " dt " << c.dt);
    // Multiplying by the sign lets the same two inequalities serve rising and falling motion. Zero
    // is allowed because a settled value stops moving.
    const float direction = c.target > c.start ? 1.0f : -1.0f;
    float x = c.start;
    float v = 0.0f;
    for (int i = 0; i < 2000; ++i) {
      const float next = SmoothDamp(x, c.target, v, c.smoothTime, c.dt, c.maxSpeed);
      ASSERT_TRUE(std::isfinite(next));
      ASSERT_GE((next - x) * direction, 0.0f) << "step " << i << " went backwards";
      ASSERT_LE((next - c.target) * direction, 0.0f) << "step " << i << " overshot";
      x = next;
    }
  }
}

TEST(SmoothDampTest, MaxSpeedCapsTheSpeedFromRest) {
  float x = 0.0f;
  float v = 0.0f;
  // At 4 units a second, 20 seconds cover at most about 80 of the 1000 units, so the target stays
  // far away and the cap keeps acting.
  for (int i = 0; i < 1000; ++i) {
    x = SmoothDamp(x, 1000.0f, v, 0.5f, 0.02f, 4.0f);
    ASSERT_LE(v, 4.0f * (1.0f + 1e-5f));
  }
  // Far from the target it cruises just under the cap: the stand-in target is
  // placed afresh each step, so the spring never quite catches up to full speed.
  EXPECT_NEAR(4.0f, v, 0.1f);

  // The cap applies to the 3D speed, not to each axis.
  Vec3 p{0, 0, 0};
  Vec3 vel{0, 0, 0};
  for (int i = 0; i < 1000; ++i) {
    p = SmoothDamp(p, Vec3{1000, 1000, 0}, vel, 0.5f, 0.02f, 4.0f);
    // A cap on each axis alone would allow 4 * sqrt(2), about 5.66, on this diagonal.
    ASSERT_LE(glm::length(vel), 4.0f * (1.0f + 1e-5f));
  }
  EXPECT_NEAR(4.0f, glm::length(vel), 0.1f);
}

TEST(SmoothDampTest, NonPositiveStepChangesNothing) {
  // NaN is not below or equal to 0, so a plain dt <= 0 test would miss it. Position and velocity
  // must both come back exactly as they were.
  for (float dt : {0.0f, -0.1f, NAN}) {
    float v = 2.5f;
    EXPECT_EQ(3.0f, SmoothDamp(3.0f, 10.0f, v, 0.5f, dt));
    EXPECT_EQ(2.5f, v);
    Vec3 vel{1, 2, 3};
    EXPECT_EQ(Vec3(4, 5, 6), SmoothDamp(Vec3{4, 5, 6}, Vec3{0, 0, 0}, vel, 0.5f, dt));
    EXPECT_EQ(Vec3(1, 2, 3), vel);
  }
}

TEST(SmoothDampTest, VectorVersionMatchesTheScalarOnEachAxis) {
  Vec3 p{1, -5, 20};
  Vec3 vel{3, 0, -1};
  float x[3] = {1, -5, 20};
  float v[3] = {3, 0, -1};
  const Vec3 target{4, 4, -4};
  for (int i = 0; i < 50; ++i) {
    // No speed cap is passed. A cap that takes hold works on the combined length and would tie the
    // axes together, and they would no longer match separate scalar runs.
    p = SmoothDamp(p, target, vel, 0.4f, 0.025f);
    for (int a = 0; a < 3; ++a) {
      x[a] = SmoothDamp(x[a], target[a], v[a], 0.4f, 0.025f);
    }
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(x[a], p[a], 1e-5f);
    EXPECT_NEAR(v[a], vel[a], 1e-5f);
  }
}

}  // namespace
}  // namespace sg
