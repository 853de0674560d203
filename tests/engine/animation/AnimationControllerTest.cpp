// Animation controllers: event timing at several playback speeds, tracks, poses, transitions, Play, the
// enabled switch, copies, scene files and what bad clip data does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationGraphCache.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// One delivered event. OnHit appends them as they arrive, so a test can check order and timing as
// well as the count.
struct Hit {
  int id;
  double time;  // engine.time.time when it arrived
};
// Shared by every AnimProbe in every TestGame, so hits from different rigs land in one list. The
// fixture empties both lists before each test; a test that builds several games and counts hits
// has to clear them itself.
std::vector<Hit> hits;
std::vector<std::string> said;

// Receives the events and carries fields for field tracks.
class AnimProbe : public Component {
 public:
  // The three field types cover the different ways a track can write: level and tint blend between
  // keys, while count holds its old value until the next key is reached.
  float level = 0.0f;
  Color tint;
  int count = 0;

  void OnHit(int id) { hits.push_back({id, Time().time}); }
  void Say(std::string text) { said.push_back(std::move(text)); }
  void Level(float v) { level = v; }
  // GoB and Pause call back into the controller while it is still working through its events,
  // which is how the tests check that a sweep copes with a change of state or of the enabled
  // switch in its middle.
  void GoB() { GetComponent<AnimationController>()->Play("B"); }
  void Pause() { GetComponent<AnimationController>()->SetEnabled(false); }
};

// The strings here are the names that clip data uses, as in "AnimProbe.level" or "method": "Hit".
// They need not match the C++ names (OnHit is registered as "Hit"), so renaming one breaks the
// JSON in the tests and not the build.
SG_REGISTER_COMPONENT(AnimProbe, t) {
  t.Field("level", &AnimProbe::level);
  t.Field("tint", &AnimProbe::tint);
  t.Field("count", &AnimProbe::count);
  t.Method("Hit", &AnimProbe::OnHit);
  t.Method("Say", &AnimProbe::Say);
  t.Method("Level", &AnimProbe::Level);
  t.Method("GoB", &AnimProbe::GoB);
  t.Method("Pause", &AnimProbe::Pause);
}

// "Rig" with children "Arm" (child "Hand") and "Wing", a probe and a controller holding the JSON, created
// with its fields already set.
AnimationController& MakeRig(TestGame& game, std::string_view statesJson, std::string_view anyJson = "[]",
                             std::string_view paramsJson = "{}", const std::string& name = "Rig") {
  // Declared outside the block because the hold has to end before RefreshMoments below can bring
  // the rig to life.
  SceneObject* rig;
  AnimationController* c;
  {
    // While the hold lasts the new components are not yet created, so the controller first sees
    // its JSON complete and its child objects in place. A caller may wrap MakeRig in a hold of its
    // own to change the rig further; it then has to call RefreshMoments itself after that hold
    // ends.
    Engine::MomentHold hold(game.engine);
    rig = &game.ActiveScene().CreateObject(name);
    SceneObject& arm = game.ActiveScene().CreateObject("Arm", rig);
    game.ActiveScene().CreateObject("Hand", &arm);
    game.ActiveScene().CreateObject("Wing", rig);
    rig->AddComponent<AnimProbe>();
    c = &rig->AddComponent<AnimationController>();
    // parse throws on text that is not JSON, so even the tests of bad clip data must pass
    // well-formed JSON that only has the wrong content.
    c->states = nlohmann::json::parse(statesJson);
    c->anyState = nlohmann::json::parse(anyJson);
    c->parameters = nlohmann::json::parse(paramsJson);
  }
  game.engine.RefreshMoments(*rig);
  return *c;
}

// Counts log lines, not occurrences: a line that holds the text twice adds one. This is what lets
// tests tell "warned once" from "warned at each attempt".
int LinesContaining(const LogCapture& log, std::string_view text) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
  return n;
}

// Gives each test an empty hits and said list and its own game. Tests that run a table of cases
// build a further TestGame per case, so that state, log and clock start afresh.
class AnimationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hits.clear();
    said.clear();
  }
  // The path is relative to the object named "Rig", and both must exist since the results are
  // dereferenced directly. Rigs made under another name have to be searched from their
  // controller's own object.
  SceneObject& Child(const char* path) { return *game.Find("Rig")->FindByPath(path); }
  TestGame game;
};

TEST_F(AnimationControllerTest, EventsFireAtTheirClipTimesAtEachPlaybackSpeed) {
  const double kTimes[] = {0.0, 0.3, 0.5, 1.0};
  for (float speed : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    hits.clear();
    TestGame g;
    AnimationController& c = MakeRig(g, R"([{"name": "A", "length": 1, "events": [
        {"t": 1, "method": "Hit", "arg": 3}, {"t": 0.5, "method": "Hit", "arg": 2},
        {"t": 0.3, "method": "Hit", "arg": 1}, {"t": 0, "method": "Hit", "arg": 0}]}])");
    c.speed = speed;
    const double start = g.engine.time.time;
    // The clip itself takes 1 / speed seconds; the extra half second would expose an event that
    // fires again after the end.
    g.RunFor(1.0 / speed + 0.5);
    ASSERT_EQ(hits.size(), 4u) << "each event once";
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(hits[static_cast<size_t>(i)].id, i) << "in clip order";
      // The first frame whose end has played t / speed seconds (the event at 0 comes with the first frame).
      const double due = kTimes[i] / speed;
      // Rounds up to whole frames, with at least one for the event at 0. The small subtraction
      // keeps a due time that falls exactly on a frame from being pushed to the next by rounding:
      // 0.15 s is 9 frames of 1/60 s, and 9.0000001 would otherwise become 10.
      const double frames = std::max(1.0, std::ceil(due / TestGame::kFrame - 1e-6));
      EXPECT_NEAR(hits[static_cast<size_t>(i)].time - start, frames * TestGame::kFrame, 1e-6)
          << "event at " << kTimes[i];
    }
  }
}

TEST_F(AnimationControllerTest, LoopingClipFiresItsEventsOnEveryLoop) {
  AnimationController& c = MakeRig(game, R"([{"name": "A", "length": 0.5, "loop": true, "events": [
      {"t": 0, "method": "Hit", "arg": 0}, {"t": 0.25, "method": "Hit", "arg": 1}]}])");
  c.speed = 2.0f;  // one loop per 0.25 s: starts at 0, 0.25, 0.5, 0.75, 1.0
  // The middle event falls at 0.125, 0.375, 0.625 and 0.875 s, and the next at 1.125 s is out of
  // reach. Stopping at 1.05 s keeps the fifth start clear of the last frame's edge.
  game.RunFor(1.05);
  int starts = 0, middles = 0;
  for (const Hit& h : hits) (h.id == 0 ? starts : middles)++;
  EXPECT_EQ(starts, 5);
  EXPECT_EQ(middles, 4);
  EXPECT_TRUE(c.IsPlaying("A"));
}

TEST_F(AnimationControllerTest, EventsPassTheirArgumentAndAMissingMethodWarnsOnce) {
  MakeRig(game, R"([{"name": "A", "length": 0.2, "loop": true, "events": [
      {"t": 0, "method": "Say", "arg": "hello"}, {"t": 0.05, "method": "Level", "arg": 0.75},
      {"t": 0.1, "method": "Hit", "arg": 7}, {"t": 0.15, "method": "Nobody"}]}])");
  // Two and a half loops, so the event without a method comes due at 0.15 and 0.35 s and could
  // have warned twice.
  game.RunFor(0.5);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], "hello");
  EXPECT_FLOAT_EQ(game.Find("Rig")->GetComponent<AnimProbe>()->level, 0.75f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].id, 7);
  EXPECT_EQ(LinesContaining(game.log, "no component has a method \"Nobody\""), 1) << "two loops, one warning";
}

// Drives the clip with Advance alone, so no frame adds time of its own and each value can be
// worked out exactly. The hand's keys are given in reverse order and still have to blend from t 0
// to t 1.
TEST_F(AnimationControllerTest, TracksBlendStepAndLeaveTheirTargetsOnceFinished) {
  AnimationController& c = MakeRig(game, R"([{"name": "A", "length": 1, "tracks": [
      {"target": "Arm/Hand", "property": "localPosition", "keys": [{"t": 1, "v": [2, 4, 0]}, {"t": 0, "v": [0, 0, 0]}]},
      {"target": "Wing", "property": "localEulerAngles", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]},
      {"target": "Wing", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]},
      {"property": "AnimProbe.level", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]},
      {"property": "AnimProbe.tint", "keys": [{"t": 0, "v": "#00000000"}, {"t": 1, "v": [1, 1, 1, 1]}]},
      {"property": "AnimProbe.count", "keys": [{"t": 0, "v": 0}, {"t": 0.6, "v": 5}]}]}])");
  SceneObject& hand = Child("Arm/Hand");
  SceneObject& wing = Child("Wing");
  AnimProbe& probe = *game.Find("Rig")->GetComponent<AnimProbe>();

  // A quarter of the way: the hand is at 0.25 * (2, 4, 0) = (0.5, 1, 0), the wing at 0.25 * 90 =
  // 22.5 degrees and level at 2.5.
  c.Advance(0.25f);
  EXPECT_NEAR(hand.transform.localPosition.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hand.transform.localPosition.y, 1.0f, 1e-5f);
  EXPECT_NEAR(wing.transform.LocalEulerAngles().y, 22.5f, 1e-3f);
  EXPECT_TRUE(wing.ActiveSelf());
  EXPECT_NEAR(probe.level, 2.5f, 1e-5f);
  EXPECT_NEAR(probe.tint.g, 0.25f, 1e-5f);
  EXPECT_NEAR(probe.tint.a, 0.25f, 1e-5f);
  EXPECT_EQ(probe.count, 0) << "ints step";

  // Clip time 0.75 has passed the active key at 0.5 and the count key at 0.6, so both stepped
  // values have switched while the hand is still blending.
  c.Advance(0.5f);
  EXPECT_NEAR(hand.transform.localPosition.x, 1.5f, 1e-5f);
  EXPECT_FALSE(wing.ActiveSelf()) << "flags step";
  EXPECT_EQ(probe.count, 5);

  // This would reach 1.25 s in a clip of 1 s. The time stops at the end, and the state stays
  // current although it no longer plays.
  c.Advance(0.5f);
  EXPECT_FALSE(c.IsPlaying("A"));
  EXPECT_EQ(c.CurrentState(), "A");
  EXPECT_NEAR(hand.transform.localPosition.y, 4.0f, 1e-5f) << "the last key holds at the end";
  // A value that no key holds, so any further write by the track would show.
  hand.transform.localPosition = Vec3(9.0f);
  c.Advance(0.5f);
  EXPECT_EQ(hand.transform.localPosition, Vec3(9.0f)) << "a finished clip leaves its targets to the code";
}

TEST_F(AnimationControllerTest, ImageColourAndFillAnimateThroughTheirRegisteredFields) {
  Image* image;
  {
    // This outer hold keeps the rig uncreated beyond MakeRig's own, until Wing has the Image that
    // the tracks name.
    Engine::MomentHold hold(game.engine);
    MakeRig(game, R"([{"name": "Fill", "length": 1, "tracks": [
        {"target": "Wing", "property": "Image.fillAmount", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
        {"target": "Wing", "property": "Image.color", "keys": [{"t": 0, "v": [1, 0, 0]}, {"t": 1, "v": [0, 0, 1, 0]}]}]}])");
    image = &Child("Wing").AddComponent<Image>();
  }
  game.engine.RefreshMoments(*game.Find("Rig"));
  game.Find("Rig")->GetComponent<AnimationController>()->Advance(0.25f);
  EXPECT_NEAR(image->fillAmount, 0.25f, 1e-5f);
  EXPECT_NEAR(image->color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(image->color.b, 0.25f, 1e-5f);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-5f) << "alpha defaults to 1 in a three-number colour";
}

// Each case starts a state, changes at most one parameter and advances once. The parameters field
// stays empty: a name used in a condition is known from that use, and one that was not set reads
// as false or 0, which is why Fly goes to Land without any action.
TEST_F(AnimationControllerTest, TransitionsFollowTriggersFlagsFloatsAndAnyState) {
  const char* kStates = R"([
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
          {"to": "Fly", "trigger": "Soar"}, {"to": "Walk", "float": "MoveSpeed", "greater": 0.1}]},
      {"name": "Fly", "length": 1, "loop": true, "transitions": [{"to": "Land", "bool": "IsFlying", "value": false}]},
      {"name": "Land", "length": 0.5},
      {"name": "Walk", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"float": "MoveSpeed", "less": 0.1}, {"bool": "Grounded"}]}]},
      {"name": "Hurt", "length": 0.2}])";
  const char* kAny = R"([{"to": "Hurt", "trigger": "Hit"}])";
  struct Case {
    const char* start;
    std::function<void(AnimationController&)> act;
    const char* expected;
  };
  const Case kCases[] = {
      {"Idle", [](AnimationController& c) { c.SetTrigger("Soar"); }, "Fly"},
      {"Idle", [](AnimationController& c) { c.SetFloat("MoveSpeed", 0.05f); }, "Idle"},
      {"Idle", [](AnimationController& c) { c.SetFloat("MoveSpeed", 0.5f); }, "Walk"},
      {"Fly", [](AnimationController& c) { c.SetBool("IsFlying", true); }, "Fly"},
      {"Fly", [](AnimationController&) {}, "Land"},
      {"Walk", [](AnimationController&) {}, "Walk"},  // Grounded is false
      {"Walk", [](AnimationController& c) { c.SetBool("Grounded", true); }, "Idle"},
      {"Walk", [](AnimationController& c) { c.SetTrigger("Hit"); }, "Hurt"},
      {"Hurt", [](AnimationController& c) { c.SetTrigger("Hit"); }, "Hurt"},
  };
  for (const Case& k : kCases) {
    TestGame g;
    AnimationController& c = MakeRig(g, kStates, kAny);
    c.Play(k.start);
    k.act(c);
    // One short step is enough for a transition to be taken, and too short for any of these clips
    // to reach its end.
    c.Advance(0.01f);
    EXPECT_EQ(c.CurrentState(), k.expected) << "from " << k.start;
    // Also proves that setting parameters known only from the transitions causes no warning.
    EXPECT_EQ(LinesContaining(g.log, "AnimationController"), 0);
  }
}

// Transitions are looked at before the clock moves, and one is taken per Advance. A clip end
// reached in one call therefore shows as a change of state in the next, which is why short steps
// of 0.01 follow the long ones.
TEST_F(AnimationControllerTest, TriggersWaitUntilUsedAndClipEndsMoveOn) {
  AnimationController& c = MakeRig(game, R"([
      {"name": "Idle", "length": 1, "loop": true, "transitions": [{"to": "Fly", "trigger": "Soar"}]},
      {"name": "Fly", "length": 0.5, "transitions": [{"to": "Idle", "onEnd": true}],
       "events": [{"t": 0, "method": "Hit", "arg": 1}]},
      {"name": "Spin", "length": 0.5, "loop": true, "transitions": [{"to": "Idle", "onEnd": true}]}])");
  c.Play("Spin");
  c.SetTrigger("Soar");
  c.Advance(0.1f);
  EXPECT_EQ(c.CurrentState(), "Spin") << "Spin does not use the trigger";
  // Brings Spin to 0.6 s, past its loop of 0.5 s, but the end is acted on only at the next call.
  c.Advance(0.5f);
  EXPECT_EQ(c.CurrentState(), "Spin");
  c.Advance(0.01f);
  EXPECT_EQ(c.CurrentState(), "Idle") << "a looping clip ends after a whole loop";
  c.Advance(0.01f);
  EXPECT_EQ(c.CurrentState(), "Fly") << "the trigger waited";
  // Takes Fly past its end at 0.5 s; the step after it moves on to Idle.
  c.Advance(0.6f);
  c.Advance(0.01f);
  EXPECT_EQ(c.CurrentState(), "Idle");
  c.Advance(0.01f);
  EXPECT_EQ(c.CurrentState(), "Idle") << "taking the transition used the trigger up";
  // Fly was entered a single time, so its event at 0 fired a single time.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(AnimationControllerTest, PlayLeavesARunningStateAndRestartsAFinishedOne) {
  AnimationController& c =
      MakeRig(game, R"([{"name": "Shot", "length": 0.5, "events": [{"t": 0, "method": "Hit", "arg": 0}]}])");
  c.Advance(0.1f);
  ASSERT_EQ(hits.size(), 1u);
  c.Play("Shot");
  // Clip time is now 0.2 of 0.5 s, a normalized time of 0.4; a restart by Play would have left it
  // at 0.2.
  c.Advance(0.1f);
  EXPECT_EQ(hits.size(), 1u) << "a request while it plays leaves it running";
  EXPECT_NEAR(c.NormalizedTime(), 0.4f, 1e-5f);

  c.Advance(0.5f);
  EXPECT_FALSE(c.IsPlaying("Shot"));
  c.Play("Shot");
  EXPECT_TRUE(c.IsPlaying("Shot"));
  // An event at 0 waits for an Advance after the start, and a step of zero length is enough to
  // deliver it without moving the clip.
  c.Advance(0.0f);
  EXPECT_EQ(hits.size(), 2u) << "a finished state starts over";

  // The state is running at this point, so only the explicit start time can make Play restart it.
  c.Play("Shot", 0.0f);
  c.Advance(0.0f);
  EXPECT_EQ(hits.size(), 3u) << "an explicit time always restarts";

  c.Play("Missing");
  c.Play("Missing");
  EXPECT_EQ(c.CurrentState(), "Shot");
  EXPECT_EQ(LinesContaining(game.log, "no state \"Missing\""), 1);
}

TEST_F(AnimationControllerTest, AnEventThatChangesTheStateOrDisablesTheControllerStopsTheSweep) {
  AnimationController& c = MakeRig(game, R"([
      {"name": "A", "length": 1, "events": [{"t": 0.1, "method": "GoB"}, {"t": 0.2, "method": "Hit", "arg": 1}]},
      {"name": "B", "length": 1, "events": [{"t": 0, "method": "Hit", "arg": 2}, {"t": 0.1, "method": "Pause"},
                                            {"t": 0.2, "method": "Hit", "arg": 3}]}])");
  // The step would cover both events of A, but the one at 0.1 switches to B. The rest of the step
  // is dropped rather than spent in B, whose event at 0 has not fired yet.
  c.Advance(0.3f);
  EXPECT_EQ(c.CurrentState(), "B");
  EXPECT_TRUE(hits.empty()) << "A's later event belongs to a state that was left";
  // B fires its event at 0, then Pause at 0.1 disables the controller, and the clock stays there
  // instead of running on to 0.5.
  c.Advance(0.5f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].id, 2);
  EXPECT_FALSE(c.Enabled());
  EXPECT_NEAR(c.NormalizedTime(), 0.1f, 1e-5f) << "held at the pausing event";
  c.SetEnabled(true);
  // Goes from 0.1 to 0.25. The pausing event must not fire a second time, or it would disable the
  // controller again before the event at 0.2.
  c.Advance(0.15f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].id, 3);
}

TEST_F(AnimationControllerTest, DisabledControllerHoldsAndReactivationRestartsTheDefaultState) {
  AnimationController& c = MakeRig(game, R"([{"name": "A", "length": 1,
      "tracks": [{"property": "localPosition", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [10, 0, 0]}]}],
      "events": [{"t": 0.5, "method": "Hit", "arg": 0}]}])");
  SceneObject& rig = *game.Find("Rig");
  game.RunFor(0.25);
  EXPECT_NEAR(rig.transform.localPosition.x, 2.5f, 1e-3f);

  c.SetEnabled(false);
  // Had the clip gone on, it would have reached 0.75 s and fired its event at 0.5, so the empty
  // list shows that disabling stops events along with the tracks.
  game.RunFor(0.5);
  EXPECT_NEAR(rig.transform.localPosition.x, 2.5f, 1e-3f);
  EXPECT_NEAR(c.NormalizedTime(), 0.25f, 1e-3f);
  EXPECT_TRUE(hits.empty());

  c.SetEnabled(true);
  game.RunFor(0.3);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_NEAR(rig.transform.localPosition.x, 5.5f, 1e-3f) << "resumed where it was";

  // Unlike the enabled switch, hiding and showing the object drops the clip position. The event at
  // 0.5 can then fire a second time in the run below.
  rig.SetActive(false);
  rig.SetActive(true);
  EXPECT_EQ(c.NormalizedTime(), 0.0f);
  game.RunFrames(1);
  EXPECT_NEAR(rig.transform.localPosition.x, 10.0f * TestGame::kFrame, 1e-3f) << "shown again, it plays from the start";
  game.RunFor(0.6);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(AnimationControllerTest, PosesAddToTheTargetAndLeaveWithTheirState) {
  SceneObject* wing;
  {
    // Rest poses before creation, as a scene file would set them.
    Engine::MomentHold hold(game.engine);
    MakeRig(game, R"([
        {"name": "Fly", "procedural": "flap", "target": "Wing", "amplitude": 30, "frequency": 1,
         "transitions": [{"to": "Idle", "bool": "IsFlying", "value": false}]},
        {"name": "Idle", "tracks": [{"procedural": "bob", "target": "Arm", "amplitude": 0.5, "frequency": 1,
                                      "param": "MoveSpeed"}]}])",
            "[]", R"({"IsFlying": true})");
    wing = &Child("Wing");
    wing->transform.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    Child("Arm").transform.localPosition = {0.0f, 2.0f, 0.0f};
  }
  game.engine.RefreshMoments(*game.Find("Rig"));
  AnimationController& c = *game.Find("Rig")->GetComponent<AnimationController>();
  // The pose is expected on top of this rotation. Multiplying the flap on its right turns the wing
  // about its own axis; on the left it would turn about the parent's.
  const Quat rest = EulerToQuat({0.0f, 45.0f, 0.0f});
  SceneObject& arm = Child("Arm");

  c.Advance(0.25f);  // a quarter cycle: the full amplitude
  EXPECT_NEAR(AngleBetween(wing->transform.localRotation, rest), 30.0f, 1e-2f);
  EXPECT_NEAR(AngleBetween(wing->transform.localRotation, rest * glm::angleAxis(30.0f * kDeg2Rad, kWorldForward)), 0.0f,
              1e-2f)
      << "about the wing's own z axis";

  c.SetBool("IsFlying", false);
  // Idle is entered and advanced in the same call, so its clock stands at 0.25 of a cycle even
  // though a MoveSpeed of 0 scales the bob to nothing.
  c.Advance(0.25f);
  EXPECT_EQ(c.CurrentState(), "Idle");
  EXPECT_NEAR(AngleBetween(wing->transform.localRotation, rest), 0.0f, 1e-2f) << "the flap left with its state";
  EXPECT_NEAR(arm.transform.localPosition.y, 2.0f, 1e-5f) << "MoveSpeed 0 stills the bob";

  c.SetFloat("MoveSpeed", 1.0f);
  arm.transform.localPosition.x = 3.0f;  // code moving the target meanwhile
  c.Advance(0.5f);                       // clock at 0.75 of a cycle: the bottom of the bob
  // At three quarters of a cycle the sine is -1, so the height is 2 - 0.5 * 1 = 1.5. The x set by
  // code survives because the pose is an offset to the target and not a stored position written
  // back.
  EXPECT_NEAR(arm.transform.localPosition.y, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(arm.transform.localPosition.x, 3.0f);
}

TEST_F(AnimationControllerTest, ParametersWarnOnceForUnknownNamesAndKeepEarlyValues) {
  SceneObject* rig;
  {
    Engine::MomentHold hold(game.engine);
    AnimationController& c = MakeRig(game, R"([{"name": "A"}])", "[]", R"({"IsFlying": false, "Soar": "trigger"})");
    // The declared default of false must not overwrite this value when the controller is created
    // later.
    c.SetBool("IsFlying", true);  // before its creation, from another component's creation, say
    rig = game.Find("Rig");
  }
  game.engine.RefreshMoments(*rig);
  AnimationController& c = *rig->GetComponent<AnimationController>();
  EXPECT_TRUE(c.GetBool("IsFlying"));
  EXPECT_EQ(LinesContaining(game.log, "AnimationController"), 0);

  // Set twice with different values, so the test can tell that the second value is stored although
  // only the first call warns.
  c.SetFloat("Nope", 2.0f);
  c.SetFloat("Nope", 3.0f);
  EXPECT_FLOAT_EQ(c.GetFloat("Nope"), 3.0f) << "kept once set";
  EXPECT_EQ(LinesContaining(game.log, "no parameter \"Nope\""), 1);
  EXPECT_FALSE(c.GetBool("Nope"));
  c.SetTrigger("IsFlying");
  EXPECT_TRUE(c.GetBool("IsFlying")) << "a flag is not a trigger";
  EXPECT_EQ(LinesContaining(game.log, "parameter \"Nope\" is a float, not a flag"), 1);
  EXPECT_EQ(LinesContaining(game.log, "parameter \"IsFlying\" is a flag, not a trigger"), 1);
}

// Each row has one mistake and the start of its message. Slashes lead through the JSON with
// indices from 0, so states/1/name is the name of the second state. Problems that depend on the
// rig's objects, such as a missing child or component, name the state instead.
TEST_F(AnimationControllerTest, BadClipDataLogsItsPlaceAndLeavesOnlyThatPartOut) {
  struct Case {
    const char* states;
    const char* expected;
    // Most rows leave this out; it is needed where a parameter's declared type is the point, as in
    // "Soar": 1, which makes Soar a float.
    const char* params = "{}";
  };
  const Case kCases[] = {
      {R"({"name": "A"})", "states: expected an array of states"},
      {R"([{"length": 1}])", "states/0: expected a state object with a non-empty \"name\""},
      {R"([{"name": "A"}, {"name": "A"}])", "states/1/name: a second state named \"A\""},
      {R"([{"name": "A", "loops": true}])", "states/0: unknown key \"loops\""},
      {R"([{"name": "A", "tracks": [{"property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}]}]}])",
       "states/0/tracks/0/property: unknown property \"rotation\""},
      {R"([{"name": "A", "tracks": [{"property": "localScale", "keys": [{"t": 0, "v": "big"}]}]}])",
       "states/0/tracks/0/keys/0/v: expected an array of 3 numbers, got \"big\""},
      {R"([{"name": "A", "tracks": [{"property": "localScale", "keys": []}]}])",
       "states/0/tracks/0/keys: expected a non-empty"},
      {R"([{"name": "A", "tracks": [{"target": "Nope/Hand", "property": "localScale", "keys": [{"t": 0, "v": [1, 1, 1]}]}]}])",
       "state \"A\": no object \"Nope/Hand\" below it"},
      {R"([{"name": "A", "tracks": [{"property": "NoSuchType.x", "keys": [{"t": 0, "v": 1}]}]}])",
       "states/0/tracks/0/property: no component type \"NoSuchType\""},
      {R"([{"name": "A", "tracks": [{"property": "AnimProbe.nope", "keys": [{"t": 0, "v": 1}]}]}])",
       "states/0/tracks/0/property: AnimProbe has no single field \"nope\""},
      {R"([{"name": "A", "tracks": [{"target": "Wing", "property": "AnimProbe.level", "keys": [{"t": 0, "v": 1}]}]}])",
       "state \"A\": \"Wing\" has no AnimProbe to animate"},
      {R"([{"name": "A", "transitions": [{"to": "B", "trigger": "Go"}]}])",
       "states/0/transitions/0/to: no state \"B\""},
      {R"([{"name": "A", "transitions": [{"to": "A"}]}])", "states/0/transitions/0: a transition needs a condition"},
      {R"([{"name": "A", "transitions": [{"to": "A", "float": "Speed"}]}])",
       "states/0/transitions/0/float: a float condition needs \"greater\" or \"less\""},
      {R"([{"name": "A", "transitions": [{"to": "A", "trigger": "Soar"}]}])",
       "states/0/transitions/0/trigger: parameter \"Soar\" is a float, used here as a trigger", R"({"Soar": 1})"},
      {R"([{"name": "A", "events": [{"t": -1, "method": "Hit"}]}])",
       "states/0/events/0: an event needs a time of 0 s or more"},
      {R"([{"name": "A", "length": 1, "events": [{"t": 2, "method": "Hit"}]}])",
       "states/0/events: event \"Hit\" at 2 s lies past the clip's end"},
      {R"([{"name": "A", "events": [{"t": 0, "method": "Hit", "arg": [1]}]}])",
       "states/0/events/0/arg: expected a number"},
      {R"([{"name": "A", "loop": true}])", "states/0/loop: a looping clip needs a length"},
      {R"([{"name": "A", "procedural": "wiggle"}])", "states/0/procedural: expected \"bob\", \"flap\""},
      {R"([{"name": "A", "procedural": "spin", "axis": [0, 0, 0]}])", "states/0/axis: expected a non-zero"},
      {R"([{"name": "A", "length": "long"}])", "states/0/length: expected a number, got \"long\""},
      {R"([])", "parameters: expected an object", R"([1])"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.states);
    // A new game per row, so a message left in the log by an earlier row cannot satisfy this one.
    TestGame g;
    MakeRig(g, k.states, "[]", k.params);
    // The controller must also get through a few frames with what remains of the bad data.
    g.RunFrames(3);
    EXPECT_TRUE(g.log.Contains(std::string("AnimationController on \"Rig\": ") + k.expected));
  }
}

// The bad entry comes first in both lists, so reading must go on after it. At 0.6 s the arm is at
// 0.6 of its way and the event at 0.5 has passed.
TEST_F(AnimationControllerTest, GoodPartsPlayBesideABadOne) {
  AnimationController& c = MakeRig(game, R"([{"name": "A", "length": 1,
      "tracks": [{"property": "active", "keys": [{"t": 0, "v": 1}]},
                 {"target": "Arm", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [1, 0, 0]}]}],
      "events": [{"t": 0.5}, {"t": 0.5, "method": "Hit", "arg": 4}]}])");
  game.RunFor(0.6);
  EXPECT_EQ(c.CurrentState(), "A");
  EXPECT_NEAR(Child("Arm").transform.localPosition.x, 0.6f, 1e-3f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].id, 4);
  EXPECT_TRUE(game.log.Contains("states/0/tracks/0/keys/0/v: expected true or false"));
  EXPECT_TRUE(game.log.Contains("states/0/events/0: expected {\"t\": seconds, \"method\": name}"));
}

TEST_F(AnimationControllerTest, SceneFilesSetItAndCopiesAnimateTheirOwnChildren) {
  // LoadInline returns an empty string when the scene loads without a problem. The scene names
  // TransEnd as default although Idle comes first in the list.
  ASSERT_EQ(game.LoadInline(R"({"objects": [{"name": "Trans", "components": [
      {"type": "AnimProbe"},
      {"type": "AnimationController", "fields": {"defaultState": "TransEnd", "speed": 2, "states": [
          {"name": "Idle"},
          {"name": "TransEnd", "length": 1, "tracks": [
              {"target": "Panel", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 10, 0]}]}],
           "events": [{"t": 1, "method": "Hit", "arg": 9}]}]}}],
      "children": [{"name": "Panel"}]}]})"),
            "");
  SceneObject& trans = *game.Find("Trans");
  AnimationController& c = *trans.GetComponent<AnimationController>();
  EXPECT_EQ(c.CurrentState(), "TransEnd");
  game.RunFrames(15);  // clip time 0.5
  // Copied in the middle of the original's clip, the copy still starts at 0. Nine frames later the
  // original has run 24 frames (24 / 60 * 2 = 0.8 of the clip, height 8) and the copy 9 (0.3,
  // height 3).
  SceneObject& copy = game.engine.Instantiate(trans);
  game.RunFrames(9);
  EXPECT_NEAR(trans.FindChild("Panel")->transform.localPosition.y, 8.0f, 1e-3f);
  EXPECT_NEAR(copy.FindChild("Panel")->transform.localPosition.y, 3.0f, 1e-3f) << "the copy drives its own child";
  game.RunFrames(30);
  ASSERT_EQ(hits.size(), 2u);
  // At speed 2 the clip lasts 30 frames: the original ends at frame 30, or 0.5 s, and the copy at
  // frame 15 + 30 = 45, or 0.75 s.
  EXPECT_NEAR(hits[0].time, 0.5, 1e-6);
  EXPECT_NEAR(hits[1].time, 0.75, 1e-6);
}

// Two people of one prefab: one parse between them, yet each plays, counts and poses on its own, and each
// reports the clip data's problem under its own name.
TEST_F(AnimationControllerTest, ControllersOfTheSameFieldsShareOneGraphAndPlayOnTheirOwn) {
  const char* kStates = R"([
      {"name": "SharedIdle", "length": 1, "loop": true,
       "tracks": [{"target": "Arm", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [1, 0, 0]}]}],
       "events": [{"t": 0.5, "method": "Hit", "arg": 1}],
       "transitions": [{"to": "SharedWave", "trigger": "Go"}]},
      {"name": "SharedWave", "length": 0.5, "procedural": "bob", "target": "Wing",
       "events": [{"t": -1, "method": "Hit"}]}])";
  // The cache outlives a single game and may hold graphs of earlier tests, so only its growth is
  // checked. The state names here are used by no other test in the file, which makes the first
  // controller add an entry.
  const size_t cached = AnimationGraphCache::Size();
  AnimationController& left = MakeRig(game, kStates, "[]", "{}", "Left");
  AnimationController& right = MakeRig(game, kStates, "[]", "{}", "Right");
  EXPECT_EQ(AnimationGraphCache::Size(), cached + 1) << "the second controller found the first one's graph";
  for (const char* who : {"Left", "Right"})
    EXPECT_EQ(LinesContaining(game.log, std::string("AnimationController on \"") + who +
                                            "\": states/1/events/0: an event needs a time"),
              1)
        << who;

  // Speed belongs to the controller and not to the shared graph. After 0.6 s left is at 0.6 and
  // right at 0.3, so only left has passed the event; 0.2 s later right is at 0.4.
  right.speed = 0.5f;
  game.RunFor(0.6);
  left.SetTrigger("Go");
  game.RunFor(0.2);
  EXPECT_EQ(left.CurrentState(), "SharedWave");
  EXPECT_EQ(right.CurrentState(), "SharedIdle");
  EXPECT_NEAR(right.Object().FindByPath("Arm")->transform.localPosition.x, 0.4f, 1e-3f);
  EXPECT_NE(left.Object().FindByPath("Wing")->transform.localPosition, Vec3(0.0f)) << "its pose is on its own wing";
  EXPECT_EQ(right.Object().FindByPath("Wing")->transform.localPosition, Vec3(0.0f));
  EXPECT_EQ(hits.size(), 1u) << "only the left one reached its event at 0.5 s";
}

TEST_F(AnimationControllerTest, AnAnyStateFlagLeadsIntoItsStateWithoutRestartingIt) {
  AnimationController& c =
      MakeRig(game, R"([{"name": "Idle", "length": 1, "loop": true}, {"name": "Lose", "length": 1}])",
              R"([{"to": "Lose", "bool": "Lose"}])");
  // A flag, unlike a trigger, is not used up, so the any-state condition holds at every step.
  // Re-entering Lose each time would leave the clock at 0.1 and not at 0.3.
  c.SetBool("Lose", true);
  for (int i = 0; i < 3; ++i) c.Advance(0.1f);
  EXPECT_EQ(c.CurrentState(), "Lose");
  EXPECT_NEAR(c.NormalizedTime(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace sg
