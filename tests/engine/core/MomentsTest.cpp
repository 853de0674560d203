// The frame order and the rules of the moments: when creation, enable, start, the per-frame passes and
// the end-of-frame work happen, for objects present at load, activated later and made during a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Shared by the probes, the noting worlds and the lambdas in the tests below, so one vector holds
// the order across all of them. The tests compare it as a whole, so any extra or missing entry
// fails. It outlives a single test, which is why the fixture empties it first.
std::vector<std::string> trace;

// Notes every moment it hears as "<label>.<moment>".
class MomentProbe : public Component {
 public:
  std::string label = "probe";
  void Note(const std::string& what) { trace.push_back(label + "." + what); }

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnAfterFrame() override { Note("after"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnTriggerEnter(Collider&) override { Note("trigger"); }
  void OnCollisionExit(const Collision&) override { Note("collisionExit"); }
  void OnPointerDown() override { Note("pointerDown"); }
  void OnPointerDrag() override { Note("pointerDrag"); }
  void OnPointerUp() override { Note("pointerUp"); }
  void OnGui() override { Note("gui"); }
};

// The empty body registers the type without fields; the tests set label directly instead.
SG_REGISTER_COMPONENT(MomentProbe, t) {}

// A world that only notes when the frame steps it and asks for its events.
class NotingWorld : public ScenePhysics {
 public:
  // The name comes from the scene the world belongs to, so a trace entry such as "Untitled.step"
  // tells which scene was stepped.
  explicit NotingWorld(std::string n) : name(std::move(n)) {}
  void Step(float) override { trace.push_back(name + ".step"); }
  void DispatchEvents() override { trace.push_back(name + ".dispatch"); }
  std::string name;
};

// Starts one looping sequence per wait kind and a repeating timer, and destroys `victim` on its 2nd frame.
class FrameOrderProbe : public Component {
 public:
  Handle<SceneObject> victim;
  int frames = 0;

  void OnStart() override {
    StartSequence(Loop(1));
    StartSequence(Loop(2));
    StartSequence(Loop(3));
    // Delay and interval are both zero, which gives one "timer" entry per frame, not an endless
    // run within one frame; the expected order below holds exactly one.
    InvokeRepeating([] { trace.push_back("timer"); }, 0.0f, 0.0f);
  }
  void OnFrame() override {
    // The pre-increment makes this true in the second frame only. Destroying in the middle of the
    // frame pass shows that the victim still gets its later after and gui moments, and that its
    // disable and destroy come last.
    if (++frames == 2) GetEngine().Destroy(victim.Get());
  }
  // The wait comes before the note in every branch, so starting a sequence adds nothing to the
  // trace; an entry appears when the engine resumes it. The loop has no exit, so the sequence is
  // ready again in the following frame.
  Sequence Loop(int kind) {
    for (;;) {
      if (kind == 1) {
        co_await WaitPhysicsStep();
        trace.push_back("seq.physics");
      } else if (kind == 2) {
        co_await WaitFrame();
        trace.push_back("seq.frame");
      } else {
        co_await WaitEndOfFrame();
        trace.push_back("seq.endOfFrame");
      }
    }
  }
};

SG_REGISTER_COMPONENT(FrameOrderProbe, t) {}

class MomentsTest : public ::testing::Test {
 protected:
  // Without this, entries left by an earlier test would stand in front of those of the next one
  // and break the exact comparisons.
  void SetUp() override { trace.clear(); }
  // The trace without the physics-step moments, whose frames depend on the frame time.
  static std::vector<std::string> Moments() {
    // The filter goes by suffix, so it would drop "seq.physics" as well as "a.physics"; entries
    // such as "Untitled.step" stay. Tests that check physics order compare the raw trace instead.
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (!t.ends_with(".physics")) out.push_back(t);
    return out;
  }
  MomentProbe& Probe(SceneObject& o, const std::string& label, bool enabled = true) {
    auto& p = o.AddComponent<MomentProbe>();
    // The label is set after AddComponent returns. On an active object creation has already been
    // heard by then, under the default label "probe", so tests either clear the trace after this
    // call or add the probes while the object is inactive.
    p.label = label;
    p.SetEnabled(enabled);
    return p;
  }
  TestGame game;
};

TEST_F(MomentsTest, OneFrameRunsItsStepsInOrder) {
  // A bare engine: its scenes get the noting worlds, not the harness's physics.
  Engine engine;
  ScriptedInput input;
  engine.SetInputBackend(&input);
  engine.SetPhysicsFactory([](Scene& s) { return std::make_unique<NotingWorld>(s.name); });
  engine.SetRenderer([](Engine&) { trace.push_back("render"); });
  SceneObject& a = engine.ActiveScene().CreateObject("A");
  SceneObject& victim = engine.ActiveScene().CreateObject("Victim");
  Probe(victim, "victim");
  Probe(a, "a");
  a.AddComponent<FrameOrderProbe>().victim = &victim;
  engine.SetPointerPicker([&a](Engine&, Vec2) { return &a; });

  // Frames of exactly one physics step each.
  input.PointerPress({10, 10});
  engine.RunFrame(0.02);
  trace.clear();
  engine.RunFrame(0.02);

  const std::vector<std::string> expected = {
      "victim.physics", "a.physics",      "Untitled.step",  "Untitled.dispatch", "Persistent.dispatch",
      "seq.physics",    "a.pointerDrag",  "victim.frame",   "a.frame",           "seq.frame",
      "timer",          "victim.after",   "a.after",        "victim.gui",        "a.gui",
      "render",         "seq.endOfFrame", "victim.disable", "victim.destroy"};
  EXPECT_EQ(trace, expected);
}

TEST_F(MomentsTest, FirstFrameStartsBeforePhysicsAndPointerDownPrecedesFrame) {
  SceneObject& a = game.ActiveScene().CreateObject("A");
  Probe(a, "a");
  game.engine.SetPointerPicker([&a](Engine&, Vec2) { return &a; });
  trace.clear();
  game.input.PointerPress({1, 1});
  game.engine.RunFrame(0.02);
  game.input.PointerRelease();
  game.engine.RunFrame(0.0);
  const std::vector<std::string> expected = {"a.start", "a.physics",   "a.pointerDown", "a.frame",
                                             "a.after", "a.pointerUp", "a.frame",       "a.after"};
  EXPECT_EQ(trace, expected);
}

TEST_F(MomentsTest, CreationReachesDisabledComponentsButEnableAndStartWait) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  o.SetActive(false);
  Probe(o, "on");
  MomentProbe& off = Probe(o, "off", false);
  game.RunFrames(2);
  EXPECT_TRUE(trace.empty()) << "an inactive object hears nothing";

  o.SetActive(true);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"on.create", "off.create", "on.enable"}));
  trace.clear();
  game.RunFrames(1);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"on.start", "on.frame", "on.after"}));

  trace.clear();
  off.SetEnabled(true);
  game.RunFrames(1);
  EXPECT_EQ(Moments(),
            (std::vector<std::string>{"off.enable", "off.start", "on.frame", "off.frame", "on.after", "off.after"}));

  trace.clear();
  o.SetActive(false);
  o.SetActive(true);
  game.RunFrames(1);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"on.disable", "off.disable", "on.enable", "off.enable", "on.frame",
                                                 "off.frame", "on.after", "off.after"}))
      << "creation and start run once";
}

TEST_F(MomentsTest, ChildrenFollowTheirParentsActivity) {
  SceneObject& parent = game.ActiveScene().CreateObject("P");
  parent.SetActive(false);
  SceneObject& child = game.ActiveScene().CreateObject("C", &parent);
  Probe(child, "child");
  // This sets the child's own flag; its parent is still inactive, so the child stays inactive in
  // the hierarchy and hears nothing until the parent is switched on.
  child.SetActive(true);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"child.create", "child.enable"}));
  trace.clear();
  parent.SetActive(false);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"child.disable"}));
  // Switching the parent off leaves the child's own flag alone, which is what lets the child come
  // back with its parent.
  EXPECT_TRUE(child.ActiveSelf());
}

// Adds a probe to its own object during the frame pass.
class Spawner : public Component {
 public:
  void OnFrame() override {
    // The flag limits this to one probe; without it every frame would add another and the second
    // frame's trace would hold a further create and enable.
    if (!spawned) {
      spawned = true;
      MomentProbe* late;
      {
        // The hold keeps AddComponent from delivering creation before the label is set. Once its
        // scope ends, RefreshMoments delivers create and enable, so they are noted as "late"
        // rather than "probe".
        Engine::MomentHold hold(GetEngine());
        late = &Object().AddComponent<MomentProbe>();
        late->label = "late";
      }
      GetEngine().RefreshMoments(*late);
    }
  }
  bool spawned = false;
};
SG_REGISTER_COMPONENT(Spawner, t) {}

TEST_F(MomentsTest, ComponentMadeDuringAPassJoinsFromTheNextFrame) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  o.AddComponent<Spawner>();
  game.RunFrames(1);
  // The new probe gets neither the rest of the running frame pass nor the after pass that follows
  // it in the same frame, because it has not started yet.
  EXPECT_EQ(Moments(), (std::vector<std::string>{"late.create", "late.enable"}))
      << "no frame or after-frame moment before its start";
  trace.clear();
  game.RunFrames(1);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"late.start", "late.frame", "late.after"}));
}

// Switches probes on and off in its next frame moment, in the order given.
class Switcher : public Component {
 public:
  // Plain pointers, so the probes must stay alive until the plan has run. Entries are applied in
  // order and may name the same probe twice, as {b off, b on} does below.
  std::vector<std::pair<MomentProbe*, bool>> plan;
  void OnFrame() override {
    trace.push_back("switcher.frame");
    for (auto [probe, on] : plan) probe->SetEnabled(on);
    // Emptied after use, so a plan acts in one frame; a second frame notes just "switcher.frame".
    plan.clear();
  }
};
SG_REGISTER_COMPONENT(Switcher, t) {}

// The passes walk only the components with work, in making order: one switched on by an earlier component
// still has its turn in that pass, one whose place has passed waits for the next pass, one switched off
// misses its turn, and nobody runs twice however the lists change under the walk.
TEST_F(MomentsTest, ComponentsSwitchedDuringAPassKeepTheirPlaceInMakingOrder) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  MomentProbe& a = Probe(o, "a");
  Switcher& switcher = o.AddComponent<Switcher>();
  MomentProbe& b = Probe(o, "b");
  game.RunFrames(1);
  a.SetEnabled(false);
  game.RunFrames(1);
  trace.clear();

  switcher.plan = {{&b, false}, {&b, true}, {&a, true}};
  game.RunFrames(1);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"switcher.frame", "b.disable", "b.enable", "a.enable", "b.frame",
                                                 "a.after", "b.after"}));
  trace.clear();
  switcher.plan = {{&b, false}};
  game.RunFrames(2);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"a.frame", "switcher.frame", "b.disable", "a.after", "a.frame",
                                                 "switcher.frame", "a.after"}));
  trace.clear();
  o.SetActive(false);
  o.SetActive(true);
  game.RunFrames(1);
  EXPECT_EQ(Moments(), (std::vector<std::string>{"a.disable", "a.enable", "a.frame", "switcher.frame", "a.after"}))
      << "an object shown again rejoins with the components that are enabled";
}

TEST_F(MomentsTest, PhysicsMomentsReachDisabledComponentsOfActiveObjectsOnly) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  Probe(o, "on");
  Probe(o, "off", false);
  trace.clear();
  // NOTE: the probes never touch the collider or collision; any reference will do for delivery.
  alignas(16) unsigned char fake[64] = {};
  game.engine.SendTrigger(o, ContactPhase::Enter, *reinterpret_cast<Collider*>(fake));
  game.engine.SendCollision(o, ContactPhase::Exit, *reinterpret_cast<const Collision*>(fake));
  EXPECT_EQ(Moments(),
            (std::vector<std::string>{"on.trigger", "off.trigger", "on.collisionExit", "off.collisionExit"}));

  trace.clear();
  o.SetActive(false);
  trace.clear();
  game.engine.SendTrigger(o, ContactPhase::Enter, *reinterpret_cast<Collider*>(fake));
  EXPECT_TRUE(trace.empty());
}

TEST_F(MomentsTest, DestroyIsDeferredToTheEndOfTheFrameOrItsDelay) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  SceneObject& child = game.ActiveScene().CreateObject("Child", &o);
  Probe(o, "o");
  MomentProbe& c = Probe(child, "child");
  Handle<SceneObject> ho(&o);
  Handle<Component> hc(&c);
  game.RunFrames(1);
  trace.clear();

  game.engine.Destroy(&o, 0.5f);
  game.RunFor(0.45);
  EXPECT_TRUE(ho) << "still there before its delay";
  trace.clear();
  game.RunUntil([&] { return !ho; }, 1.0);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc) << "children go with their parent";
  // Stops the test if the trace is too short, since end() - 4 below would otherwise step before
  // its beginning.
  ASSERT_GE(trace.size(), 4u);
  const std::vector<std::string> tail(trace.end() - 4, trace.end());
  // Only the tail is compared, because the last frame's ordinary moments come before it. The
  // parent is disabled and destroyed completely before the child's turn.
  EXPECT_EQ(tail, (std::vector<std::string>{"o.disable", "o.destroy", "child.disable", "child.destroy"}));
  // Destroy was called after one frame, at 1/60 s, so the delay of 0.5 s ends at about 0.517 s.
  // The tolerance of one frame allows for the removal waiting for a frame's end.
  EXPECT_NEAR(game.engine.time.time, 0.5 + 1.0 / 60, 1.0 / 60 + 1e-9);
}

TEST_F(MomentsTest, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
  SceneObject& o = game.ActiveScene().CreateObject("Doomed");
  // With no delay the object is just marked: it can still be found and used until the frame ends.
  game.engine.Destroy(&o);
  EXPECT_EQ(game.Find("Doomed"), &o);
  EXPECT_TRUE(o.IsDestroyPending());
  game.RunFrames(1);
  EXPECT_EQ(game.Find("Doomed"), nullptr);
}

TEST_F(MomentsTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& o = game.ActiveScene().CreateObject("O");
  MomentProbe& p = Probe(o, "p");
  game.RunFrames(1);
  trace.clear();
  game.engine.Destroy(&p);
  game.RunFrames(1);
  // The pending component gets its full turn in the frame before it is disabled and destroyed.
  EXPECT_EQ(Moments(), (std::vector<std::string>{"p.frame", "p.after", "p.disable", "p.destroy"}));
  EXPECT_EQ(o.GetComponent<MomentProbe>(), nullptr);
  EXPECT_EQ(game.Find("O"), &o);
}

// The frame's passes skip types that leave a moment alone; one inherited from a base still runs.
struct FrameCounter : Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
};
// Overrides nothing itself, so the check has to notice an override that comes from its base.
struct InheritsFrame : FrameCounter {};
struct Idle : Component {};
struct StepsOnly : Component {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST(MomentMaskTest, PassesReachExactlyTheTypesThatOverrideTheMoment) {
  // Equality, not a bit test: a type that wrongly claimed a second moment would stop the build
  // here.
  static_assert(detail::MomentsOverridden<FrameCounter>() == kFrameMoment);
  static_assert(detail::MomentsOverridden<InheritsFrame>() == kFrameMoment);
  static_assert(detail::MomentsOverridden<Idle>() == 0);
  static_assert(detail::MomentsOverridden<StepsOnly>() == kPhysicsStepMoment);
  TestGame game;
  SceneObject& o = game.ActiveScene().CreateObject("O");
  auto& inherited = o.AddComponent<InheritsFrame>();
  auto& steps = o.AddComponent<StepsOnly>();
  o.AddComponent<Idle>();
  game.RunFrames(6);
  EXPECT_EQ(inherited.frames, 6);
  // Compared with the engine's own count, because the number of steps depends on frame time. The
  // check after it keeps 0 == 0 from passing.
  EXPECT_EQ(steps.steps, static_cast<int>(game.engine.time.physicsStepCount));
  EXPECT_GT(steps.steps, 0);
}

// Physics steps of 0.02 s follow the scaled time played: after every frame, exactly as many steps as fit in
// it, counted here in whole numbers. A time scale held as a float is a hair off its decimal value, so sums
// that fall on a step boundary (0.96 at 50 frames a second: 0.0192 s a frame, 25 frames = 24 steps) must
// not lose that step to rounding, or run it a frame late.
TEST(PhysicsPassTest, EveryFrameRunsTheStepsThatFitInTheTimePlayed) {
  struct Case {
    int frameDivisor;     // a frame is 1 / frameDivisor s
    int scaleHundredths;  // the time scale
  } cases[] = {{60, 100}, {30, 100}, {20, 100}, {100, 100}, {60, 30}, {60, 50}, {60, 3}, {50, 96}, {72, 24}, {100, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frames of 1/" + std::to_string(c.frameDivisor) + " s at time scale " +
                 std::to_string(c.scaleHundredths) + "/100");
    TestGame game;
    game.engine.time.timeScale = c.scaleHundredths / 100.0f;
    for (int n = 1; n <= 3 * c.frameDivisor; ++n) {
      game.engine.RunFrame(1.0 / c.frameDivisor);
      const uint64_t fit = static_cast<uint64_t>(n) * c.scaleHundredths * 50 / (100 * c.frameDivisor);
      ASSERT_EQ(game.engine.time.physicsStepCount, fit) << "after frame " << n;
    }
  }
}

}  // namespace
}  // namespace sg
