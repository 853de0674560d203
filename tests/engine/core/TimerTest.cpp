// Timers by method name and by callable; the random numbers; the log capture.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Checks delayed and repeating calls on a component that records how often and at what game time
// it was called, then seeded random ranges and nested log captures. Calls by name go through the
// methods registered below, while callables are passed in directly; the tests move time on and
// compare counts on either side of a due time.
class Clock : public Component {
 public:
  int ticks = 0;
  std::vector<double> at;
  void Tick() {
    ++ticks;
    at.push_back(Time().time);
  }
  // Registered like Tick, so that its refusal comes from the parameter and not from an unknown
  // name.
  void TakesArg(int) {}
};

SG_REGISTER_COMPONENT(Clock, t) {
  t.Method("Tick", &Clock::Tick);
  t.Method("TakesArg", &Clock::TakesArg);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &game.ActiveScene().CreateObject("C");
    clock = &object->AddComponent<Clock>();
  }
  TestGame game;
  SceneObject* object = nullptr;
  Clock* clock = nullptr;
};

TEST_F(TimerTest, InvokeCallsOnceAfterTheDelay) {
  clock->Invoke("Tick", 0.5f);
  EXPECT_TRUE(clock->IsInvoking("Tick"));
  game.RunFor(0.45);
  EXPECT_EQ(clock->ticks, 0);
  game.RunFor(1.0);
  EXPECT_EQ(clock->ticks, 1);
  EXPECT_NEAR(clock->at[0], 0.5, 1.0 / 60);
  EXPECT_FALSE(clock->IsInvoking());
}

TEST_F(TimerTest, InvokeRepeatingKeepsItsPeriodUntilCancelled) {
  clock->InvokeRepeating("Tick", 0.25f, 0.5f);
  // Calls fall due at 0.25, 0.75 and 1.25 s, so 1.3 s holds three; the next, at 1.75 s, would come
  // within the second run if it were not cancelled.
  game.RunFor(1.3);
  ASSERT_EQ(clock->ticks, 3);
  EXPECT_NEAR(clock->at[1] - clock->at[0], 0.5, 1e-6);
  clock->CancelInvoke("Tick");
  game.RunFor(1.0);
  EXPECT_EQ(clock->ticks, 3);
}

TEST_F(TimerTest, CallableTimersFollowScaledTimeAndEndWithDeactivation) {
  int calls = 0;
  game.engine.time.timeScale = 0.5f;
  clock->Invoke([&] { ++calls; }, 1.0f);
  game.RunFor(1.5);
  EXPECT_EQ(calls, 0) << "1 s of scaled time is 2 s of real time at 0.5";
  game.RunFor(0.6);
  EXPECT_EQ(calls, 1);

  // A delay of 0 would be due at the next frame, but the object is deactivated before one runs, so
  // the count stays at 1 even after reactivation.
  clock->InvokeRepeating([&] { ++calls; }, 0.0f, 0.0f);
  object->SetActive(false);
  object->SetActive(true);
  game.RunFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, UnknownOrArgumentMethodsAreRefusedWithAWarning) {
  clock->Invoke("Missing", 0.1f);
  clock->Invoke("TakesArg", 0.1f);
  EXPECT_FALSE(clock->IsInvoking());
  EXPECT_TRUE(game.log.Contains("cannot invoke \"Missing\""));
  EXPECT_TRUE(game.log.Contains("cannot invoke \"TakesArg\""));
}

TEST(RandomTest, RangesHaveTheirBoundsAndRepeatWithTheSeed) {
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the upper bound of an integer range is excluded";
    sawLow |= v == 0;
    sawHigh |= v == 2;
    const float f = a.Range(2.0f, 4.0f);
    EXPECT_EQ(f, b.Range(2.0f, 4.0f));
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.Range(5, 5), 5);
  // With the bounds the wrong way round, or equal as above, the lower argument comes back.
  EXPECT_EQ(a.Range(5, 1), 5);
  EXPECT_EQ(a.Range(3.0f, 3.0f), 3.0f);
}

TEST(LogTest, CaptureSeesEveryLevelAndStopsWithItsLifetime) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("Retry");
    Log::Warning("something odd");
    EXPECT_EQ(inner.Count("Retry"), 1);
    EXPECT_EQ(inner.Lines()[1].level, LogLevel::Warning);
  }
  Log::Info("new week");
  // The outer capture also received the two lines logged while the inner one was alive: 2 + 1 = 3.
  EXPECT_EQ(outer.Lines().size(), 3u);
  EXPECT_TRUE(outer.Contains("new week"));
}

}  // namespace
}  // namespace sg
