// Rotation glides: the shorter arc of each angle, clamping of the blend, the exact end, overlapping
// glides on one object and an object destroyed mid-glide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "game/people/TransChange.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Angles are in degrees, one for each axis. The t of a case may lie outside 0 to 1 to test the
// clamping, and expected is meant up to whole turns.
struct LerpCase {
  Vec3 start, finish;
  float t;
  Vec3 expected;
};

// Worked cases: from 350 to 10 the arc is +20, and half of it gives 360, the same as 0. From 0 to
// -130 half the arc is -65, the same as 295. From 100 to 300 the direct way is +200, so the
// shorter arc is -160 and its middle is 20.
TEST(TransChangeTest, AngleLerpTakesTheShorterArcOfEachAngle) {
  const std::vector<LerpCase> cases = {
      {{0, 350, 0}, {0, 10, 0}, 0.5f, {0, 0, 0}},  // through 0, not 180
      {{0, 10, 0}, {0, 350, 0}, 0.25f, {0, 5, 0}},
      {{0, 0, 0}, {0, 180, 0}, 0.5f, {0, 90, 0}},          // a half turn goes the positive way
      {{0, 0, 0}, {0, -130, 0}, 0.5f, {0, 295, 0}},        // negative targets as the drink look writes them
      {{20, 100, 340}, {340, 300, 20}, 0.5f, {0, 20, 0}},  // each angle on its own
      {{0, 40, 0}, {0, 100, 0}, 2.0f, {0, 100, 0}},        // t clamped
      {{0, 40, 0}, {0, 100, 0}, -1.0f, {0, 40, 0}},
      {{0, 40, 0}, {0, 760, 0}, 1.0f, {0, 40, 0}},  // whole turns are no turn
  };
  for (const LerpCase& c : cases) {
    const Vec3 got = TransChange::AngleLerp(c.start, c.finish, c.t);
    // The difference is taken with DeltaAngle, so 360 passes for 0 and -65 for 295; the test does
    // not fix which form AngleLerp returns.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(DeltaAngle(got[i], c.expected[i]), 0.0f, 1e-3f)
          << "axis " << i << " of " << c.start[i] << " -> " << c.finish[i] << " at " << c.t << " gave " << got[i];
  }
}

// Starts glides as its own sequences.
class Turner : public Component {};
SG_REGISTER_COMPONENT(Turner, t) {}

class TransChangeRotatingTest : public ::testing::Test {
 protected:
  TransChangeRotatingTest() {
    object = &game.ActiveScene().CreateObject("Head");
    turner = &object->AddComponent<Turner>();
    game.RunFrames(1);
  }
  // Counts by the component that started the sequences, not by the object being turned, so it also
  // covers a glide on some other object.
  size_t Running() { return game.engine.Sequences().RunningCount(turner); }
  float Yaw() { return object->transform.LocalEulerAngles().y; }

  TestGame game;
  SceneObject* object = nullptr;
  Turner* turner = nullptr;
};

TEST_F(TransChangeRotatingTest, From350To10TurnsTwentyDegreesThroughZeroAndEndsExactly) {
  object->transform.SetLocalEulerAngles({0, 350, 0});
  turner->StartSequence(TransChange::Rotating(object, {0, 10, 0}, 1.0f));
  float path = 0.0f, last = 350.0f;
  int frames = 0;
  // The frame limit keeps a glide that never ends from hanging the test; the frame count below
  // then fails.
  while (Running() > 0 && frames < 200) {
    game.RunFrames(1);
    ++frames;
    const float yaw = Yaw();
    EXPECT_TRUE(yaw >= 350.0f - 1e-3f || yaw <= 10.0f + 1e-3f) << "frame " << frames << ": " << yaw;
    EXPECT_GE(DeltaAngle(last, yaw), -1e-4f) << "never turns back";
    // Summing the size of each step measures the way really travelled: 20 degrees over zero, where
    // the long way round would add up to 340.
    path += std::abs(DeltaAngle(last, yaw));
    last = yaw;
  }
  EXPECT_NEAR(path, 20.0f, 1e-3f);
  EXPECT_NEAR(Yaw(), 10.0f, 1e-4f);
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62) << "one second of frames, the exact end and one frame more";
}

// The first glide runs from 0 to 1 s, the second from 0.5 to 1.5 s. The checks fall at 1.2 s, when
// only the second is left, and at 1.7 s, when both are over.
TEST_F(TransChangeRotatingTest, OfTwoOverlappingGlidesTheLaterEndsOnItsOwnTarget) {
  turner->StartSequence(TransChange::Rotating(object, {0, 100, 0}, 1.0f));
  game.RunFor(0.5);
  turner->StartSequence(TransChange::Rotating(object, {0, 300, 0}, 1.0f));
  game.RunFor(0.7);
  EXPECT_EQ(Running(), 1u) << "the first ended on its own time";
  EXPECT_NE(Yaw(), 100.0f) << "its exact end did not stick";
  game.RunFor(0.5);
  EXPECT_EQ(Running(), 0u);
  EXPECT_NEAR(Yaw(), 300.0f, 1e-4f);
}

TEST_F(TransChangeRotatingTest, ANoTimeGlideJumpsAndADestroyedObjectEndsItsGlide) {
  turner->StartSequence(TransChange::Rotating(object, {0, 45, 0}, 0.0f));
  // Read before any frame has run, so the jump has to happen inside StartSequence itself.
  EXPECT_NEAR(Yaw(), 45.0f, 1e-4f) << "set at once";
  game.RunFrames(2);
  EXPECT_EQ(Running(), 0u);

  SceneObject& other = game.ActiveScene().CreateObject("Other");
  turner->StartSequence(TransChange::Rotating(&other, {0, 90, 0}, 1.0f));
  game.RunFor(0.2);
  // The glide is only 0.2 s into its second, and its owner, turner, lives on. It has to end
  // because the object it turns is gone.
  game.engine.Destroy(&other);
  game.RunFrames(3);
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace sg
