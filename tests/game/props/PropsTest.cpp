// The scene props on small fixtures, through the physics and the input: the spinner's axis, the bouncer
// throwing a dropped ball back up (and leaving alone what has no body), the lever's reach, its single use
// and its sound hook, the sarcophagus opening once, and the wandering target keeping to its box.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/RigidBody.h"
#include "game/props/LeverLogic.h"
#include "game/props/Rotate.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {

// Hears the props' sound events, as the sound component will.
class SoundHookProbe : public Component {
 public:
  void LeverPulled() { ++lever; }
  void SarcophagusOpened() { ++sarcophagus; }
  int lever = 0, sarcophagus = 0;
};
// The methods are registered under the names of the sound events, and the tests count calls
// through them. A name changed here or in a prop leaves the counter at 0.
SG_REGISTER_COMPONENT(SoundHookProbe, t) {
  t.Method("LeverPulled", &SoundHookProbe::LeverPulled);
  t.Method("SarcophagusOpened", &SoundHookProbe::SarcophagusOpened);
}

namespace {

// With no flag the turn is about z. The flag y wins over x, and yx turns about both whether or not
// y is set as well. A speed of 3 means -3 degrees each frame, not each second.
TEST(RotateTest, TurnsAboutTheChosenOwnAxisEachFrame) {
  struct Case {
    const char* flags;
    Vec3 turn;
  } cases[] = {{R"({})", {0, 0, -3}},
               {R"({"x": true})", {-3, 0, 0}},
               {R"({"y": true, "x": true})", {0, -3, 0}},
               {R"({"yx": true})", {-3, -3, 0}},
               {R"({"yx": true, "y": true})", {-3, -3, 0}}};
  for (const Case& c : cases) {
    TestGame game;
    nlohmann::json fields = nlohmann::json::parse(c.flags);
    fields["speed"] = 3;
    ASSERT_EQ(game.LoadInline(fixture::SceneText({fixture::Obj("Fan", {0, 0, 0}, {fixture::Comp("Rotate", fields)})})),
              "");
    game.RunFrames(2);
    // The turn is applied twice, once for each frame, because two turns of (-3, -3, 0) in a row
    // are not the same rotation as a single (-6, -6, 0).
    Transform expected;
    expected.Rotate(c.turn, Space::Self);
    expected.Rotate(c.turn, Space::Self);
    const Quat q = game.Find("Fan")->transform.localRotation;
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared with 1, not its sign.
    EXPECT_NEAR(std::abs(glm::dot(q, expected.localRotation)), 1.0f, 1e-5f) << c.flags;
  }
}

// The box is 1 high and centred at 0.5, so its top is at y = 1. It has no RigidBody and stays put
// when the ball lands.
constexpr const char* kDrum = R"({"name": "Drum", "position": [0, 0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}, {"type": "Bouncer", "fields": {"power": 3}}]})";

TEST(BouncerTest, ThrowsADroppedBallBackUpAndLogsEachBounce) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(std::string(R"({"objects": [)") + kDrum + R"(,
    {"name": "Ball", "position": [0, 2, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
      {"type": "RigidBody", "fields": {"mass": 0.5}}]}]})"),
            "");
  ASSERT_TRUE(game.RunUntil([&] { return game.log.Count("Bounce") > 0; }, 3.0));
  game.RunFrames(3);
  RigidBody* ball = game.Find("Ball")->GetComponent<RigidBody>();
  // An impulse of 3 on 0.5 kg is worth 6 m/s. The limit of 3 leaves room for what gravity takes
  // off during the three frames.
  EXPECT_GT(ball->Velocity().y, 3.0f) << "3 N s on 0.5 kg, off the drum's top";
  // Height 2 is where the ball was dropped, so passing it shows that the bouncer adds energy and
  // is not just an elastic surface.
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("Ball")->transform.Position().y > 2.0f; }, 2.0)) << "back up";
}

TEST(BouncerTest, AnObjectWithoutABodyIsOnlyLogged) {
  TestGame game;
  // A kinematic bouncer driven into a static box: the contact has no body on the other side.
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Pad", "position": [0, 3, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
      {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "Bouncer", "fields": {"power": 3}}]},
    {"name": "Wall", "position": [0, 2, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}}]}]})"),
            "");
  SceneObject* pad = game.Find("Pad");
  // The condition also does the moving: each time it is asked, it lowers the pad by 0.02. The pad
  // is kinematic, so gravity would not bring it down onto the wall.
  ASSERT_TRUE(game.RunUntil(
      [&] {
        pad->transform.localPosition.y -= 0.02f;
        return game.log.Count("Bounce") > 0;
      },
      2.0));
  // The bounce has been logged by now, so the contact was handled; an empty error text shows that
  // the missing body did not stop the engine.
  EXPECT_EQ(game.engine.FatalError(), "");
}

// The seagull (a body tagged "Player") beside a lever whose trigger reaches it; the statue and the lever
// count their triggers in states.
std::string LeverScene(Vec3 seagull) {
  // The trigger is 8 wide around the lever, so it ends at x = 4: a seagull at 3.5 is inside it and
  // one at 9 is outside. The prompt's text starts disabled, so a visible prompt is the lever's
  // doing.
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 6], "rotation": [0, 180, 0],
      "components": [{"type": "Camera"}]},
    {"name": "Seagull", "tag": "Player", "position": [)" +
         std::to_string(seagull.x) + ", " + std::to_string(seagull.y) + ", " + std::to_string(seagull.z) + R"(],
      "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 0.3, 0.3]}},
        {"type": "RigidBody", "fields": {"isKinematic": true}}]},
    {"name": "Statue", "components": [{"type": "AnimationController", "fields": {"states": [
      {"name": "Still", "transitions": [{"to": "Awake", "trigger": "ActivateStatue"}]}, {"name": "Awake"}]}}]},
    {"name": "Lever", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 4, 8]}},
      {"type": "AnimationController", "fields": {"states": [
        {"name": "Up", "transitions": [{"to": "Pulled", "trigger": "ActivateLever"}]}, {"name": "Pulled"}]}},
      {"type": "LeverLogic", "fields": {"StatueAnimatorToEnable": {"ref": "Statue"}, "LeverAnimator": {"ref": "Lever"},
        "PopUp": {"ref": "Lever/Prompt"}}},
      {"type": "SoundHookProbe"}],
      "children": [{"name": "Prompt", "position": [0, 1, 0], "components": [
        {"type": "TextMesh", "enabled": false, "fields": {"text": "E"}},
        {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.1]}}]}]}]})";
}

class LeverTest : public ::testing::Test {
 protected:
  // The frames after loading give physics time to report a seagull that already stands in the
  // trigger, so the tests can look at the prompt straight away.
  void Open(Vec3 seagull) {
    ASSERT_EQ(game.LoadInline(LeverScene(seagull)), "");
    game.RunFrames(3);
    lever = game.Find("Lever")->GetComponent<LeverLogic>();
  }
  // The prompt is shown and hidden through its renderer; the object itself stays in the scene, so
  // Find still reaches it while it is hidden.
  bool PromptShown() { return game.Find("Prompt")->GetComponent<Renderer>()->Enabled(); }
  std::string State(const char* name) { return game.Find(name)->GetComponent<AnimationController>()->CurrentState(); }
  int Sounds() { return game.Find("Lever")->GetComponent<SoundHookProbe>()->lever; }

  TestGame game;
  LeverLogic* lever = nullptr;
};

// Being in the trigger is not enough. At 3.5 the seagull is inside it but too far away, at 1 it is
// near enough, and at 9 it has left, which must also clear canActivate.
TEST_F(LeverTest, InTheTriggerButOutOfReachThereIsNoPromptAndEDoesNothing) {
  Open({3.5f, 0, 0});
  EXPECT_FALSE(lever->canActivate);
  EXPECT_FALSE(PromptShown());
  game.PressKey(Key::E);
  game.ReleaseKey(Key::E);
  game.RunFrames(2);
  EXPECT_EQ(State("Statue"), "Still");
  // Coming within reach shows it; leaving the trigger hides it.
  game.Find("Seagull")->transform.localPosition = {1, 0, 0};
  game.RunFrames(3);
  EXPECT_TRUE(PromptShown());
  game.Find("Seagull")->transform.localPosition = {9, 0, 0};
  game.RunFrames(3);
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(lever->canActivate);
}

TEST_F(LeverTest, PulledOnceItStaysSilentWhateverComesAfter) {
  Open({1, 0, 0});
  ASSERT_TRUE(PromptShown());
  game.PressKey(Key::E);
  game.ReleaseKey(Key::E);
  game.RunFrames(2);
  EXPECT_EQ(State("Statue"), "Awake");
  EXPECT_EQ(State("Lever"), "Pulled");
  EXPECT_EQ(Sounds(), 1) << "the sound hook";
  // The seagull leaves the trigger, comes back in and then moves about within reach. Each is a
  // moment at which a lever not yet pulled could offer its prompt again.
  for (Vec3 p : {Vec3(9, 0, 0), Vec3(0.5f, 0, 0), Vec3(1, 0, 1)}) {
    game.Find("Seagull")->transform.localPosition = p;
    game.RunFrames(3);
    EXPECT_FALSE(PromptShown());
    game.PressKey(Key::E);
    game.ReleaseKey(Key::E);
  }
  // The loop ends on a key release with no frame after it, so these frames let that last release
  // take effect before the sounds are counted.
  game.RunFrames(2);
  EXPECT_EQ(Sounds(), 1);
}

TEST(SarcophagusTest, OpensOnceForTheFirstThingToComeInAndItsTriggerGoes) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Sarcophagus", "components": [{"type": "AnimationController", "fields": {"states": [
      {"name": "Closed", "transitions": [{"to": "Opening", "bool": "Open"}]}, {"name": "Opening"}]}}],
      "children": [{"name": "Trigger", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
        {"type": "SarcophagusTrigger", "fields": {"Sarcophagus": {"ref": "Sarcophagus"}}}, {"type": "SoundHookProbe"}]}]},
    {"name": "Visitor", "position": [5, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
      {"type": "RigidBody", "fields": {"isKinematic": true}}]}]})"),
            "");
  game.RunFrames(2);
  SceneObject* sarcophagus = game.Find("Sarcophagus");
  // The probe sits on the Trigger child, which is destroyed later in the test, so it may be read
  // only before that.
  SoundHookProbe* probe = sarcophagus->FindByPath("Trigger")->GetComponent<SoundHookProbe>();
  EXPECT_EQ(sarcophagus->GetComponent<AnimationController>()->CurrentState(), "Closed");
  SceneObject* visitor = game.Find("Visitor");
  // In, out and in again: the trigger reaches 1 to each side, so 0 is inside and 5 is clear of it.
  // The visitor carries no tag, so the opening does not depend on the seagull's.
  for (float x : {0.0f, 5.0f, 0.0f}) {
    visitor->transform.localPosition.x = x;
    game.RunFrames(3);
  }
  EXPECT_EQ(sarcophagus->GetComponent<AnimationController>()->CurrentState(), "Opening");
  EXPECT_TRUE(sarcophagus->GetComponent<AnimationController>()->GetBool("Open"));
  EXPECT_EQ(probe->sarcophagus, 1) << "a second entry opens nothing";
  // The loop ran nine frames, about 0.15 s, with the opening near its start. Another 9.5 s comes
  // to roughly 9.65 s, still short of 10, and the 0.6 s after that passes it.
  game.RunFor(9.5);
  EXPECT_NE(sarcophagus->FindByPath("Trigger"), nullptr);
  game.RunFor(0.6);
  EXPECT_EQ(sarcophagus->FindByPath("Trigger"), nullptr) << "10 s after the opening";
}

TEST(TargetMoveTest, WandersInsideItsBoxAtOneUnitPerSecond) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [{"name": "Lamp", "position": [4, 2, 0], "children": [
    {"name": "Firefly", "components": [{"type": "TargetMove"}]}]}]})"),
            "");
  SceneObject* fly = game.Find("Firefly");
  Vec3 last = fly->transform.localPosition;
  // The bounds start inverted, so the first position taken in sets both of them.
  Vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 400; ++i) {
    game.RunFrames(1);
    const Vec3 p = fly->transform.localPosition;
    // One unit a second over a physics step of 0.02 s is 0.02, and a frame holds at most two such
    // steps, so 0.04 is the most it can move.
    EXPECT_LE(glm::distance(p, last), 0.02f * 2 + 1e-5f) << "at most one step a physics step (two a frame)";
    last = p;
    // The firefly starts at its parent's origin, outside the box in y and z. Even the farthest
    // corner is about 1.4 units away, so the first 120 frames, some 2 s, are enough to get inside
    // before the bounds are taken.
    if (i > 120) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // The limits are in local coordinates, around the Lamp and not the world origin. Depth is fixed
  // at -0.35, so lo.z and hi.z must agree, while x and y may vary.
  EXPECT_GE(lo.x, -0.2f - 1e-4f);
  EXPECT_LE(hi.x, 0.2f + 1e-4f);
  EXPECT_GE(lo.y, 0.2f - 1e-4f);
  EXPECT_LE(hi.y, 1.3f + 1e-4f);
  EXPECT_NEAR(lo.z, -0.35f, 1e-4f);
  EXPECT_NEAR(hi.z, -0.35f, 1e-4f);
  EXPECT_GT(hi.y - lo.y, 0.1f) << "it wanders";
}

}  // namespace
}  // namespace sg
