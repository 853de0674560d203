// The beginner's hand: what it is told lands one reaction later (0.3-0.8 s), a few pixels off, in order,
// one press or release a frame; a second tap asked for while the first is on its way is not made. The
// autoplayer's own hand acts at once and exactly.
#include "app/autoplay/Finger.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "app/autoplay/Beginner.h"

namespace sg {
namespace {

using autoplay::Beginner;

struct Felt {
  double t;
  PointerState pointer;
};

// Runs the finger frame by frame at 60 frames a second from `from` to `to`, calling `tell` before each frame
// with its time, and returns what the screen felt each frame.
template <class Tell>
std::vector<Felt> Play(Finger& finger, double from, double to, Tell tell) {
  std::vector<Felt> felt;
  for (double t = from; t < to; t += 1.0 / 60.0) {
    finger.BeforeFrame(t);
    tell(t);
    InputState state;
    finger.Input().Poll(state);
    felt.push_back({t, state.pointer});
  }
  return felt;
}

double FirstDown(const std::vector<Felt>& felt) {
  for (const Felt& f : felt)
    if (f.pointer.down) return f.t;
  return -1.0;
}

TEST(FingerTest, TheAutoplayersOwnHandTapsAtOnceAndExactly) {
  Finger finger;
  const auto felt = Play(finger, 0.0, 0.1, [&](double t) {
    if (t == 0.0) finger.Tap({100.0f, 200.0f});
  });
  EXPECT_TRUE(felt[0].pointer.down);
  EXPECT_EQ(felt[0].pointer.position, Vec2(100.0f, 200.0f));
  EXPECT_TRUE(felt[1].pointer.up);
}

TEST(FingerTest, ABeginnersTapLandsOneReactionLaterAndAFewPixelsOff) {
  Beginner beginner(11);
  Finger finger;
  finger.SetBeginner(&beginner);
  for (int trial = 0; trial < 20; ++trial) {
    const double start = trial * 2.0;
    int taps = 0;
    const auto felt = Play(finger, start, start + 1.5, [&](double t) {
      // A tap asked for every frame until just before the quickest reaction: only the first is made.
      if (t < start + Beginner::kMinReaction - 0.02) finger.Tap({270.0f, 480.0f});
    });
    for (const Felt& f : felt) taps += f.pointer.down;
    EXPECT_EQ(taps, 1);
    const double late = FirstDown(felt) - start;
    EXPECT_GE(late, Beginner::kMinReaction - 1e-9);
    EXPECT_LE(late, Beginner::kMaxReaction + 1.0 / 60.0);
    for (const Felt& f : felt)
      if (f.pointer.down) EXPECT_LE(glm::length(f.pointer.position - Vec2(270.0f, 480.0f)), Beginner::kPointingError);
  }
}

TEST(FingerTest, ABeginnersDragFollowsInOrderWithTheOffsetOfItsPress) {
  Beginner beginner(5);
  Finger finger;
  finger.SetBeginner(&beginner);
  const auto felt = Play(finger, 0.0, 3.0, [&](double t) {
    if (t == 0.0) finger.Press({100.0f, 100.0f});
    if (t > 0.0 && t < 1.0) finger.MoveTo({100.0f + 200.0f * static_cast<float>(t), 100.0f});
    if (t >= 1.0 && t < 1.01) finger.Release();
    EXPECT_EQ(finger.Down(), t < 1.0) << "Down() tells what the hand was told, at " << t;
  });
  const double down = FirstDown(felt);
  ASSERT_GT(down, 0.0);
  Vec2 offset{0.0f}, last{0.0f};
  bool released = false;
  for (const Felt& f : felt) {
    if (f.pointer.down) offset = f.pointer.position - Vec2(100.0f, 100.0f);
    if (f.t > down && f.pointer.held) {
      EXPECT_GE(f.pointer.position.x, last.x) << "moves land in the order they were made";
      EXPECT_NEAR(f.pointer.position.y, 100.0f + offset.y, 1e-4f) << "the drag keeps its press's offset";
    }
    last = f.pointer.position;
    released = released || f.pointer.up;
  }
  EXPECT_TRUE(released);
  EXPECT_NEAR(last.x, 300.0f + offset.x, 4.0f) << "the drag reaches where it was taken";
}

// A release and the next press land in frames of their own, as a person's would.
TEST(FingerTest, ABeginnersLiftAndNextPressAreTwoFrames) {
  Beginner beginner(3);
  Finger finger;
  finger.SetBeginner(&beginner);
  int ups = 0, downs = 0, both = 0;
  for (const Felt& f : Play(finger, 0.0, 3.0, [&](double t) {
         if (t == 0.0) finger.Press({10.0f, 10.0f});
         if (t >= 0.9 && t < 0.91) {
           finger.Release();
           finger.Press({50.0f, 50.0f});
         }
       })) {
    ups += f.pointer.up;
    downs += f.pointer.down;
    both += f.pointer.up && f.pointer.down;
  }
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(both, 0);
}

}  // namespace
}  // namespace sg
