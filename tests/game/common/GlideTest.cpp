// The glide rule of every MoveToPlace: on time, exactly on the target, one frame after it; an instant jump
// for no time; the displacement fixed at the start (added, so others' moves are kept); the step rate; held
// still at time scale 0; a quiet end when the glided thing goes.
#include "game/common/Glide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

// Runs glides as sequences on a real engine and compares the glided value with the target after
// counted frames. This bare component starts the sequences and holds the float that the Field
// channel glides. Start and Value switch on the same Channel, so one table can put a position, a
// scale and a field through the same checks, and FramesToEnd plays a glide out.
class GlideHost : public Component {
 public:
  float value = 0.0f;
};

SG_REGISTER_COMPONENT(GlideHost, t) {}

enum class Channel { LocalPosition, LocalScale, Field };

class GlideTest : public ::testing::Test {
 protected:
  // Also called by hand for each case of the table test: it makes a new object and points object
  // and host at it, so a case starts from known values and not from where the last glide ended.
  void SetUp() override {
    object = &game.ActiveScene().CreateObject("Thing");
    object->transform.localPosition = {1, 2, 3};
    object->transform.localScale = {1, 1, 1};
    host = &object->AddComponent<GlideHost>();
    game.RunFrames(1);
  }
  SequenceHandle Start(Channel channel, Vec3 target, float totalTime) {
    switch (channel) {
      case Channel::LocalPosition:
        return host->StartSequence(GlideLocalPosition(object, target, totalTime));
      case Channel::LocalScale:
        return host->StartSequence(GlideLocalScale(object, target, totalTime));
      case Channel::Field:
        return host->StartSequence(GlideField(Handle<GlideHost>(host), &GlideHost::value, target.x, totalTime));
    }
    return {};
  }
  // A field comes back in x with zeros beside it, so it compares equal to a target such as {-4.5,
  // 0, 0}.
  Vec3 Value(Channel channel) const {
    switch (channel) {
      case Channel::LocalPosition:
        return object->transform.localPosition;
      case Channel::LocalScale:
        return object->transform.localScale;
      case Channel::Field:
        return {host->value, 0, 0};
    }
    return {};
  }
  // Frames run until the sequence has ended.
  int FramesToEnd(SequenceHandle glide) {
    int frames = 0;
    // The cap keeps a glide that does not end from hanging the test; the longest one in the table,
    // 2 s, may take 122 frames in all.
    while (host->IsRunning(glide) && frames < 1000) {
      game.RunFrames(1);
      ++frames;
    }
    return frames;
  }

  TestGame game;
  SceneObject* object = nullptr;
  GlideHost* host = nullptr;
};

TEST_F(GlideTest, ArrivesExactlyOnTheTargetAfterItsTimeThenEndsAFrameLater) {
  struct Case {
    Channel channel;
    float totalTime;
  } cases[] = {{Channel::LocalPosition, 1.0f}, {Channel::LocalScale, 0.5f},  {Channel::Field, 2.0f},
               {Channel::LocalPosition, 0.0f}, {Channel::LocalScale, -1.0f}, {Channel::Field, 0.0f}};
  for (const Case& c : cases) {
    SetUp();
    const std::string what =
        "channel " + std::to_string(static_cast<int>(c.channel)) + ", " + std::to_string(c.totalTime) + " s";
    const Vec3 from = Value(c.channel);
    const Vec3 target = c.channel == Channel::Field ? Vec3(-4.5f, 0, 0) : Vec3(4.0f, -2.5f, 0.25f);
    const SequenceHandle glide = Start(c.channel, target, c.totalTime);
    // Zero and negative times are alike: the value is on the target when StartSequence returns,
    // before a frame has run.
    if (c.totalTime <= 0.0f) {
      EXPECT_EQ(Value(c.channel), target) << what << ": no time jumps at once";
      EXPECT_EQ(FramesToEnd(glide), 1) << what;
      continue;
    }
    const int frames = static_cast<int>(std::lround(c.totalTime * 60.0f));
    // The first step is taken inside StartSequence: over 60 frames, x going from 1 to 4 already
    // stands at 1.05.
    EXPECT_TRUE(VecNear(Value(c.channel), from + (target - from) / static_cast<float>(frames), 1e-4f))
        << what << ": the first step at once";
    // One step is already done, hence the minus one: of 60 frames, 29 more make 30 steps, which is
    // half way.
    game.RunFrames(frames / 2 - 1);
    EXPECT_TRUE(VecNear(Value(c.channel), (from + target) * 0.5f, 1e-3f)) << what << ": half way at half time";
    const int total = frames / 2 - 1 + FramesToEnd(glide);
    EXPECT_EQ(Value(c.channel), target) << what;
    // The steps, the snap's frame, then the end; summed frame times may fall an ulp short of totalTime,
    // which takes one more step.
    EXPECT_GE(total, frames + 1) << what;
    EXPECT_LE(total, frames + 2) << what;
  }
}

TEST_F(GlideTest, TheDisplacementIsFixedAtTheStartAndAddedSoOthersMovesAreKept) {
  // The start is {1, 2, 3}, so the displacement is {0, 0, 10} and y gets nothing from the glide.
  const SequenceHandle glide = Start(Channel::LocalPosition, {1, 2, 13}, 1.0f);
  game.RunFor(0.5);
  object->transform.localPosition.y += 5.0f;  // someone else lifts it half way
  game.RunFor(0.25);
  // 0.75 s plus the step at the start is about 46 of 60 steps, so z is near 10.6; y keeps the
  // lift, 2 + 5.
  EXPECT_TRUE(VecNear(object->transform.localPosition, {1, 7, 3 + 10 * 0.76f}, 0.2f)) << "lifted and still gliding";
  FramesToEnd(glide);
  // The last frame sets the target itself, so the lift is gone and y is back at 2.
  EXPECT_EQ(object->transform.localPosition, Vec3(1, 2, 13)) << "the end is exact all the same";

  host->value = 0.0f;
  const SequenceHandle half =
      host->StartSequence(GlideField(Handle<GlideHost>(host), &GlideHost::value, 10.0f, 1.0f, 0.5f));
  game.RunFor(0.95);
  // Half as many steps of the same size cover 4.75 by 0.95 s instead of 9.5; the end still lands
  // on 10.
  EXPECT_NEAR(host->value, 4.75f, 0.1f) << "rate 0.5: half the steps";
  FramesToEnd(half);
  EXPECT_EQ(host->value, 10.0f);
}

TEST_F(GlideTest, HoldsStillAtTimeScaleZeroAndEndsQuietlyWhenItsObjectGoes) {
  // 60 units in 1 s is a whole unit per frame, so a single step taken while time stands still
  // would break the exact comparison below.
  const SequenceHandle glide = Start(Channel::LocalPosition, {1, 2, 63}, 1.0f);
  game.RunFor(0.5);
  game.engine.time.timeScale = 0.0f;
  const Vec3 held = object->transform.localPosition;
  game.RunFor(1.0);
  EXPECT_EQ(object->transform.localPosition, held);
  EXPECT_TRUE(host->IsRunning(glide));
  game.engine.time.timeScale = 1.0f;

  SceneObject& other = game.ActiveScene().CreateObject("Other");
  // The host runs this glide but another object is glided, so it has to end because its target is
  // gone while its host lives on.
  const SequenceHandle orphan = host->StartSequence(GlideLocalScale(&other, {3, 3, 3}, 1.0f));
  game.engine.Destroy(&other);
  game.RunFrames(2);
  EXPECT_FALSE(host->IsRunning(orphan));
  // This glide was about half way when time stopped, so two more frames cannot have finished it.
  EXPECT_TRUE(host->IsRunning(glide)) << "the host's other glide goes on";
}

}  // namespace
}  // namespace sg
