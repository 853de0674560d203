// Sequences: when each wait resumes at time scales 1, 0.3 and 0, nesting, waiting on a running sequence,
// stopping, ending with their object, and whose a sequence is when one component runs another's code.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Runs the coroutines of a test component, Sequencer, in a TestGame stepped frame by frame, and
// judges them by what they leave behind: the fields WaitOnce sets, or the names the others append
// to this shared trace, some with the frame number after an @. Comparing the vector checks order,
// timing and repeats at once. A start runs the body up to its first wait straight away, so entries
// can appear before any frame runs. The trace is global and outlives a TestGame, so it is cleared
// before each case, and again midway where only later entries count.
std::vector<std::string> trace;

enum class Wait { Seconds1, Seconds0, Frame, PhysicsStep, EndOfFrame };
// Whose code a sequence started on another component runs: that component's, the starter's, or a free
// coroutine's working on the starter.
enum class Code { Others, Own, FreeOnOwn };

class Sequencer : public Component {
 public:
  // 0 stands for not resumed yet, which RunUntil polls for; the frame SetUp runs first keeps a
  // real resume from recording 0.
  uint64_t resumedFrame = 0;
  bool resumedInPhysics = false;
  float deltaAtResume = -1.0f;

  Sequence WaitOnce(Wait kind) {
    switch (kind) {
      case Wait::Seconds1:
        co_await WaitSeconds(1.0f);
        break;
      case Wait::Seconds0:
        co_await WaitSeconds(0.0f);
        break;
      case Wait::Frame:
        co_await WaitFrame();
        break;
      case Wait::PhysicsStep:
        co_await WaitPhysicsStep();
        break;
      case Wait::EndOfFrame:
        co_await WaitEndOfFrame();
        break;
    }
    resumedFrame = Time().frameCount;
    resumedInPhysics = Time().inPhysicsStep;
    deltaAtResume = Time().deltaTime;
  }

  // The name is taken by value because a coroutine keeps its own copy of such parameters; a
  // reference to the caller's temporary could dangle after the first wait. With frames 0 it never
  // waits, and begin and end are logged in one go.
  Sequence Inner(std::string name, int frames) {
    trace.push_back(name + ".begin");
    for (int i = 0; i < frames; ++i) co_await WaitFrame();
    trace.push_back(name + ".end");
  }

  Sequence Outer(int innerFrames) {
    trace.push_back("outer.begin");
    co_await Inner("inner", innerFrames);
    trace.push_back("outer.after@" + std::to_string(Time().frameCount));
  }

  Sequence AwaitHandle(SequenceHandle other) {
    co_await other;
    trace.push_back("waiter.resumed@" + std::to_string(Time().frameCount));
  }

  Sequence Ticker(std::string name) {
    for (;;) {
      co_await WaitFrame();
      trace.push_back(name);
    }
  }

  Sequence StopsItself() {
    // The call comes from inside the coroutine it stops, so the code up to the next wait still
    // runs; an entry of "never" would mean that wait was resumed.
    StopAllSequences();
    trace.push_back("runs on to its next wait");
    co_await WaitFrame();
    trace.push_back("never");
  }

  Sequence Throws() {
    // Waits first so that the exception leaves from a resume in the frame loop and not from the
    // StartSequence call.
    co_await WaitFrame();
    throw std::runtime_error("boom");
  }

  // Touches this component every frame: resuming after it is deleted is a use after free.
  Sequence Counting(std::string name) {
    for (;;) {
      co_await WaitFrame();
      ++ticks;
      trace.push_back(name);
    }
  }

  // From this component's own coroutine, starts a counting sequence on `other` (see Code).
  Sequence StartOn(Handle<Sequencer> other, Code code);

  // Runs `other`'s code as a nested sequence of this one.
  Sequence AwaitOthersCode(Handle<Sequencer> other) {
    // 100 frames outlast the test, so only the end of `other` can let the waiter go on.
    co_await other->Inner("theirs", 100);
    trace.push_back("waiter.resumed@" + std::to_string(Time().frameCount));
  }

  int ticks = 0;
  SequenceHandle started;
};

// A free coroutine that works on a component given by reference: its body is that component.
Sequence CountFor(Sequencer& who, std::string name) {
  for (;;) {
    co_await WaitFrame();
    // The coroutine holds only a reference to `who`, so each resume needs that component alive,
    // whichever component runs the sequence.
    ++who.ticks;
    trace.push_back(name);
  }
}

Sequence Sequencer::StartOn(Handle<Sequencer> other, Code code) {
  co_await WaitFrame();
  switch (code) {
    case Code::Others:
      started = other->StartSequence(other->Counting("counting"));
      break;
    case Code::Own:
      // Counting is called on this component here: the sequence runs on `other` but writes this
      // component's ticks, so it depends on both.
      started = other->StartSequence(Counting("counting"));
      break;
    case Code::FreeOnOwn:
      started = other->StartSequence(CountFor(*this, "counting"));
      break;
  }
  co_await WaitSeconds(100.0f);
}

SG_REGISTER_COMPONENT(Sequencer, t) {}

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    object = &game.ActiveScene().CreateObject("S");
    seq = &object->AddComponent<Sequencer>();
    // Banks 1/60 s of physics time at scale 1 before a test changes the scale; the PhysicsStep
    // case at 0.3 needs it to resume after 1 frame.
    game.RunFrames(1);
  }
  TestGame game;
  SceneObject* object = nullptr;
  Sequencer* seq = nullptr;
};

struct WaitCase {
  Wait kind;
  float scale;
  int frames;  // frames until it resumes; -1: not within 400 frames
};

std::string WaitCaseName(const ::testing::TestParamInfo<WaitCase>& info) {
  // In the order of Wait, whose value is the index. The scale is written in tenths, 0.3 as 3,
  // since a test name may hold no dot: Seconds1_at_3_tenths.
  static const char* kNames[] = {"Seconds1", "Seconds0", "Frame", "PhysicsStep", "EndOfFrame"};
  return std::string(kNames[static_cast<int>(info.param.kind)]) + "_at_" +
         std::to_string(static_cast<int>(info.param.scale * 10)) + "_tenths";
}

// GoogleTest finds this by its name and argument type and describes a failing case with it. The
// index 0 is a filler that WaitCaseName does not read.
void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << WaitCaseName({c, 0}) << ", resumes after " << c.frames << " frames";
}

class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, ResumesAfterTheExpectedFrames) {
  const WaitCase c = GetParam();
  game.engine.time.timeScale = c.scale;
  // Starting outside a frame after frame 1: the physics accumulator holds 1/60 s x 1 of scaled time.
  const uint64_t start = game.engine.time.frameCount;
  seq->StartSequence(seq->WaitOnce(c.kind));
  game.RunUntil([&] { return seq->resumedFrame != 0; }, 400 * TestGame::kFrame);
  if (c.frames < 0) {
    EXPECT_EQ(seq->resumedFrame, 0u);
    return;
  }
  EXPECT_EQ(static_cast<int>(seq->resumedFrame - start), c.frames);
  EXPECT_EQ(seq->resumedInPhysics, c.kind == Wait::PhysicsStep);
  if (c.kind == Wait::PhysicsStep) {
    EXPECT_FLOAT_EQ(seq->deltaAtResume, 0.02f);
  }
}

// At scale 1 a second is 60 frames; at 0.3 a frame adds 0.005 s, so 200. At 0 no scaled time
// passes, so the full second and the physics step never come, while the other waits still take one
// frame. A physics step at scale 1 comes after one frame: 1/60 banked + 1/60 = 0.033 s, more than
// 0.02.
INSTANTIATE_TEST_SUITE_P(Kinds, SequenceWaitTest,
                         ::testing::Values(WaitCase{Wait::Seconds1, 1.0f, 60}, WaitCase{Wait::Seconds1, 0.3f, 200},
                                           WaitCase{Wait::Seconds1, 0.0f, -1}, WaitCase{Wait::Seconds0, 1.0f, 1},
                                           WaitCase{Wait::Seconds0, 0.3f, 1}, WaitCase{Wait::Seconds0, 0.0f, 1},
                                           WaitCase{Wait::Frame, 1.0f, 1}, WaitCase{Wait::Frame, 0.3f, 1},
                                           WaitCase{Wait::Frame, 0.0f, 1}, WaitCase{Wait::PhysicsStep, 1.0f, 1},
                                           // 0.3 x 1/60 = 0.005 s a frame: 1/60 s banked, 0.02 s after 1 more
                                           WaitCase{Wait::PhysicsStep, 0.3f, 1}, WaitCase{Wait::PhysicsStep, 0.0f, -1},
                                           WaitCase{Wait::EndOfFrame, 1.0f, 1}, WaitCase{Wait::EndOfFrame, 0.3f, 1},
                                           WaitCase{Wait::EndOfFrame, 0.0f, 1}),
                         WaitCaseName);

TEST_F(SequenceTest, PhysicsStepsFollowScaledTime) {
  // At 0.3 a step needs 0.02 / 0.005 = 4 frames; count the steps over 40 frames.
  game.engine.time.timeScale = 0.3f;
  // 1/60 s is banked at the start and 40 x 0.005 adds 0.2 s: 0.2167 s holds 10 steps of 0.02 and
  // not yet 11, so the banked time does not change the count.
  const uint64_t before = game.engine.time.physicsStepCount;
  game.RunFrames(40);
  EXPECT_EQ(game.engine.time.physicsStepCount - before, 10u);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndAndTheOuterGoesOnInTheSameFrame) {
  seq->StartSequence(seq->Outer(2));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  const uint64_t f = game.engine.time.frameCount;
  game.RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end",
                                             "outer.after@" + std::to_string(f + 2)}));
}

TEST_F(SequenceTest, NestedSequenceWithoutWaitsDoesNotDelayTheOuter) {
  seq->StartSequence(seq->Outer(0));
  EXPECT_EQ(trace.back(), "outer.after@" + std::to_string(game.engine.time.frameCount));
}

TEST_F(SequenceTest, WaitingOnAHandleResumesWhenThatSequenceEnds) {
  SequenceHandle inner = seq->StartSequence(seq->Inner("inner", 3));
  seq->StartSequence(seq->AwaitHandle(inner));
  const uint64_t f = game.engine.time.frameCount;
  game.RunFrames(3);
  // Inner ends in the third frame and its waiter goes on in that same frame; after a stop it would
  // be the next one.
  EXPECT_EQ(trace.back(), "waiter.resumed@" + std::to_string(f + 3));
  EXPECT_FALSE(seq->IsRunning(inner));
}

TEST_F(SequenceTest, StopAllEndsEverySequenceOfTheComponentOnly) {
  SceneObject& other = game.ActiveScene().CreateObject("Other");
  auto& otherSeq = other.AddComponent<Sequencer>();
  seq->StartSequence(seq->Ticker("mine"));
  // Its nested Inner is in the middle of its 100 frames when the stop comes, so the stop must
  // reach nested sequences too.
  seq->StartSequence(seq->Outer(100));
  otherSeq.StartSequence(otherSeq.Ticker("theirs"));
  game.RunFrames(1);
  seq->StopAllSequences();
  trace.clear();
  game.RunFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"theirs", "theirs", "theirs"}));
  EXPECT_EQ(game.engine.Sequences().RunningCount(seq), 0u);
}

TEST_F(SequenceTest, WaiterOnAStoppedSequenceResumesNextFrame) {
  SceneObject& other = game.ActiveScene().CreateObject("Other");
  auto& otherSeq = other.AddComponent<Sequencer>();
  // Ticker never ends by itself, so only the stop can release the waiter.
  SequenceHandle endless = otherSeq.StartSequence(otherSeq.Ticker("t"));
  seq->StartSequence(seq->AwaitHandle(endless));
  otherSeq.StopAllSequences();
  const uint64_t f = game.engine.time.frameCount;
  game.RunFrames(1);
  EXPECT_EQ(trace.back(), "waiter.resumed@" + std::to_string(f + 1));
}

TEST_F(SequenceTest, StopAllFromInsideASequenceTakesEffectAtItsNextWait) {
  seq->StartSequence(seq->StopsItself());
  game.RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"runs on to its next wait"}));
}

TEST_F(SequenceTest, SequencesEndWithTheirObjectButNotWithADisabledComponent) {
  seq->StartSequence(seq->Ticker("tick"));
  seq->SetEnabled(false);
  game.RunFrames(2);
  EXPECT_EQ(trace.size(), 2u) << "disabling keeps sequences running";

  object->SetActive(false);
  // Active again before the next frame, so an empty trace proves that the sequences were ended and
  // not merely paused.
  object->SetActive(true);
  trace.clear();
  game.RunFrames(2);
  EXPECT_TRUE(trace.empty()) << "deactivation stops them for good";

  SequenceHandle h = seq->StartSequence(seq->Ticker("again"));
  game.engine.Destroy(object);
  // Gives the destruction a frame to take effect; entries made in it are dropped by the clear.
  // After that the handle is asked of the engine, because seq goes with its object.
  game.RunFrames(1);
  trace.clear();
  game.RunFrames(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(game.engine.Sequences().IsRunning(h));
  EXPECT_EQ(game.engine.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  object->SetActive(false);
  SequenceHandle h = seq->StartSequence(seq->Ticker("x"));
  EXPECT_FALSE(seq->IsRunning(h));
  EXPECT_TRUE(game.log.Contains("was not started"));
}

TEST_F(SequenceTest, AThrowingSequenceIsLoggedAndEndsAlone) {
  seq->StartSequence(seq->Throws());
  seq->StartSequence(seq->Ticker("survivor"));
  game.RunFrames(3);
  EXPECT_TRUE(game.log.Contains("boom"));
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(game.engine.Sequences().RunningCount(seq), 1u);
}

TEST(SequenceOwnership, ASequenceStartedFromAnotherComponentsCoroutineEndsWithWhereItRunsAndWhoseCodeItIs) {
  struct Case {
    const char* what;
    Code code;      // whose code the sequence B starts on A runs
    bool destroyB;  // else A is destroyed
    bool runsOn;
  } cases[] = {
      {"A's own code, B destroyed", Code::Others, true, true},
      {"A's own code, A destroyed", Code::Others, false, false},
      {"B's code on A, A destroyed", Code::Own, false, false},
      {"B's code on A, B destroyed: it never resumes into B", Code::Own, true, false},
      {"a free coroutine on B, run on A, B destroyed", Code::FreeOnOwn, true, false},
      {"a free coroutine on B, run on A, A destroyed", Code::FreeOnOwn, false, false},
  };
  for (const Case& c : cases) {
    trace.clear();
    TestGame game;
    auto& a = game.ActiveScene().CreateObject("A").AddComponent<Sequencer>();
    auto& b = game.ActiveScene().CreateObject("B").AddComponent<Sequencer>();
    game.RunFrames(1);
    b.StartSequence(b.StartOn(&a, c.code));
    // In frame 1 StartOn resumes and starts the count, which runs to its first wait; frames 2 and
    // 3 add one entry each, hence 2.
    game.RunFrames(3);
    ASSERT_EQ(trace.size(), 2u) << c.what << ": started from B's coroutine a frame in";
    // Copied out now, as b may be the component destroyed next.
    const SequenceHandle counting = b.started;
    game.engine.Destroy(c.destroyB ? &b.Object() : &a.Object());
    game.RunFrames(1);
    trace.clear();
    game.RunFrames(3);
    EXPECT_EQ(trace.size(), c.runsOn ? 3u : 0u) << c.what;
    EXPECT_EQ(game.engine.Sequences().IsRunning(counting), c.runsOn) << c.what;
  }
}

TEST_F(SequenceTest, AWaiterOnADestroyedComponentsSequenceResumesInItsOwnComponentNextFrame) {
  Sequencer* b = &game.ActiveScene().CreateObject("B").AddComponent<Sequencer>();
  game.RunFrames(1);
  SequenceHandle theirs = b->StartSequence(b->Counting("theirs"));
  seq->StartSequence(seq->AwaitHandle(theirs));
  seq->StartSequence(seq->AwaitOthersCode(b));  // B's code nested in A's sequence
  game.RunFrames(2);
  game.engine.Destroy(&b->Object());
  game.RunFrames(1);
  // The waiters resume in the frame after this one, not in the frame that carries out the
  // destruction.
  const uint64_t destroyedAt = game.engine.time.frameCount;
  trace.clear();
  game.RunFrames(2);
  const std::string resumed = "waiter.resumed@" + std::to_string(destroyedAt + 1);
  EXPECT_EQ(trace, (std::vector<std::string>{resumed, resumed}))
      << "both waiters resume once, the frame after, and B's nested code never runs again";
  EXPECT_FALSE(game.engine.Sequences().IsRunning(theirs));
  EXPECT_EQ(game.engine.Sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace sg
