// The hold-to-push control: the gauge's 67 pushing steps and 34 draining steps, where the plunger rests,
// that the release needs the finger down, what the release shows, and the poop dropping 1.2 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollider.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/poop/PoopGame.h"
#include "game/missions/poop/PoopPusher.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// The State picture's two colours as the tests read them: black while pushing is allowed, red from
// the moment the gauge is full until the step after it has drained.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Builds a small scene around the pusher and returns its text. readyToPoop is stored as true, so
// pushing works without playing the mission up to that point. The fixture and the tests look
// things up by these names and child orders, so renaming or reordering an object here breaks them.
std::string PushScene(float plungerHeight, float speed, float speedR) {
  json game = Comp("PoopGame", {{"readyToPoop", true},
                                {"FallPoop", Ref("FallPoop")},
                                {"PoopO", Ref("SeagullModel/PoopO")},
                                {"Player", Ref("SeagullModel")}});
  json seagull = Seagull({0, 10, 0}, 1.0f);
  // components[0] is the RigidBody, the first component Seagull() lists. This scene has no ground,
  // and the kinematic body keeps the seagull at its height while the plunger is worked.
  seagull["components"][0]["fields"]["isKinematic"] = true;
  auto ui = [](const std::string& name, Vec2 size, json components = json::array(), json children = json::array()) {
    return UiElement(name, {0, 0}, size, std::move(components), std::move(children));
  };
  // Child 0 (Splat) starts hidden and shows at the release; child 1 (Head) carries the picture
  // that is switched off then.
  json plunger =
      ui("Plunger", {24, 10},
         {Comp("UiBoxCollider", {{"size", {24, 10}}}), Comp("PoopPusher", {{"speed", speed},
                                                                           {"speedR", speedR},
                                                                           {"Mot", Ref("Canvas/Mot")},
                                                                           {"PushPoop", Ref("Canvas/PushPoop")},
                                                                           {"PushJauge", Ref("Canvas/PushGauge/Gauge")},
                                                                           {"Hint", Ref("Canvas/PushPoop/Hint")},
                                                                           {"PA", Ref("SeagullModel/PA")},
                                                                           {"mot", {"Bombs away!", "Splat!"}},
                                                                           {"MotSprite", {"emoji_0", "emoji_1"}}})},
         {Hidden(ui("Splat", {40, 40}, {Comp("Image")})), ui("Head", {24, 10}, {Comp("Image")})});
  // ui() puts every element at the origin, so the starting height is written over that here. It is
  // local to PushGauge, the same y that Height() reads.
  plunger["position"] = {0, plungerHeight, 0};
  // Mot's child 0 is its text and child 1 its emoji, the order in which the release test reads
  // them. State hangs under Gauge, so hiding the gauge hides it too.
  json canvas = Obj("Canvas", Vec3(0.0f), {Comp("Canvas")},
                    {ui("PushPoop", {300, 400}, {Comp("Image")}, {ui("Hint", {300, 100}, {Comp("Text")})}),
                     ui("PushGauge", {80, 110}, json::array(),
                        {ui("Gauge", {12, 62}, {Comp("Image", {{"fillMethod", "Vertical"}, {"fillAmount", 0.0}})},
                            {ui("State", {12, 12}, {Comp("Image", {{"color", "#000000"}})})}),
                         plunger}),
                     Hidden(ui("Mot", {800, 200}, {Comp("Image")},
                               {ui("Text", {600, 200}, {Comp("Text")}), ui("Emoji", {100, 100}, {Comp("Image")})}))});
  // Find returns null for a hidden object, which is how the tests tell that the release has shown
  // one. The poop starts at the scene's root with gravity off, so its later change of parent and
  // gravity can be seen.
  json objects = {CameraRig({game}),
                  seagull,
                  Hidden(Obj("PoopContainer", Vec3(0.0f), json::array(), {Obj("Variant0")})),
                  Hidden(FallingPoop({0, 20, 0}, false, "", "")),
                  canvas,
                  Hidden(Obj("EndCamera")),
                  Hidden(Obj("PoopExplode")),
                  Hidden(Obj("PoopExplodeSprite"))};
  return SceneText(objects);
}

// One game serves a whole test, and each Load puts a new scene in it, which lets a test loop over
// cases.
class PoopPusherTest : public ::testing::Test {
 protected:
  // Stores the save before loading the scene, then runs one 0.02 s frame, so a test starts one
  // step in. At the default speeds a push moves the plunger 0.1 down and a step without a finger
  // brings it 0.05 back up.
  void Load(float plungerHeight, float speed = 100, float speedR = 50) {
    ReturningPlayer(game, 2, 9, false);
    // LoadInline returns an empty text on success. A failed ASSERT leaves only Load, not the test
    // that called it, so the pointers below would then be null or left from an earlier scene.
    ASSERT_EQ(game.LoadInline(PushScene(plungerHeight, speed, speedR)), "");
    plunger = game.Find("Plunger");
    pusher = plunger->GetComponent<PoopPusher>();
    gauge = game.Find("Gauge")->GetComponent<Image>();
    state = game.Find("State")->GetComponent<Image>();
    poopGame = OnMainCamera<PoopGame>(game.engine);
    shake = MainCameraObject(game.engine)->GetComponent<AnimationController>();
    game.engine.RunFrame(0.02);
  }
  // Exactly one physics step per frame.
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) game.engine.RunFrame(0.02);
  }
  float Height() const { return plunger->transform.localPosition.y; }
  // Works only while the PushPoop panel shows: the release hides the panel, Find then gives null,
  // and this would dereference it.
  std::string Hint() { return game.Find("Hint")->GetComponent<Text>()->text; }

  TestGame game;
  // These pointers are borrowed from the loaded scene and fetched again by every Load, so don't
  // carry a copy of one over to the next case.
  SceneObject* plunger = nullptr;
  PoopPusher* pusher = nullptr;
  Image* gauge = nullptr;
  Image* state = nullptr;
  PoopGame* poopGame = nullptr;
  AnimationController* shake = nullptr;
};

// A red gauge cools in 34 steps with the finger lifted and in 81 under a finger held on: the words say to
// let go a moment, and letting go is what pays.
TEST_F(PoopPusherTest, GaugeFillsIn67PushesAndDrainsIn34StepsLiftedOr81Held) {
  for (bool keepHolding : {true, false}) {
    const std::string what = keepHolding ? "held through the drain" : "released after the fill";
    Load(20);
    const float base = Height();  // after one step without a finger
    const Color fill = gauge->color;
    game.input.PointerPress(OpenSky());
    // Each push adds 0.015 to the gauge: 66 pushes make 0.99, just short of full, and the 67th
    // makes 1.005. Stopping at 66 checks both sides of the limit.
    Steps(66);
    EXPECT_NEAR(gauge->fillAmount, 0.99f, 1e-4) << what;
    EXPECT_EQ(state->color, kBlack) << what;
    EXPECT_NEAR(Height(), base - 6.6f, 1e-3) << what << ": 0.1 down per push";
    EXPECT_TRUE(poopGame->isPooping) << what;
    EXPECT_TRUE(shake->Enabled()) << what << ": the camera shakes while pushing";
    Steps(1);
    EXPECT_GE(gauge->fillAmount, 1.0f) << what << ": full at the 67th push";
    EXPECT_EQ(state->color, kRed) << what;
    EXPECT_NE(Hint().find("LET GO"), std::string::npos) << what << ": the words say to let go";
    EXPECT_EQ(gauge->color, kRed) << what << ": the fill is red as the words say";
    EXPECT_NEAR(Height(), base - 6.7f, 1e-3) << what;
    if (!keepHolding) game.input.PointerRelease();
    // The two counts pin down the drain rate. Lifted, about 0.03 a step leaves 0.015 of the 1.005
    // after 33 steps and nothing after 34; held, about 0.0125 a step leaves a trace after 80 and
    // nothing after 81.
    const int drain = keepHolding ? 81 : 34;
    Steps(drain - 1);
    EXPECT_GT(gauge->fillAmount, 0.0f) << what << ": not yet drained";
    Steps(1);
    EXPECT_LE(gauge->fillAmount, 0.0f) << what << ": drained after " << drain << " steps";
    EXPECT_EQ(state->color, kRed) << what << ": still exhausted";
    EXPECT_FALSE(poopGame->isPooping) << what;
    EXPECT_FALSE(shake->Enabled()) << what;
    // A finger held on keeps the push it made; without one the plunger creeps back.
    EXPECT_NEAR(Height(), base - 6.7f + (keepHolding ? 0.0f : drain * 0.05f), 1e-3) << what;
    Steps(1);
    EXPECT_EQ(state->color, kBlack) << what << ": the step after allows pushing again";
    EXPECT_NE(Hint().find("BURSTS"), std::string::npos) << what << ": and the words say to push";
    EXPECT_EQ(gauge->color, fill) << what << ": the fill has its own colour again";
    // In the held run the finger has stayed down since the fill, so there pushing has to resume
    // without a new press.
    if (!keepHolding) game.input.PointerPress(OpenSky());
    const float before = Height();
    Steps(1);
    EXPECT_LT(Height(), before) << what << ": pushing again";
    EXPECT_TRUE(poopGame->isPooping) << what;
    // The input outlives the scene. The finger must be up before the next Load, whose first step
    // is meant to run without one.
    game.input.PointerRelease();
  }
}

TEST_F(PoopPusherTest, ThePlungerRestsAndReleasesOnlyWithTheFingerDown) {
  struct Case {
    const char* what;
    float start;
    bool held;
    int steps;
    float lowest, highest;  // where the plunger ends
    bool released;
  };
  // The third row needs its 600 steps: at 0.05 a step, the climb from 0 to about 24.1 takes some
  // 482. The first and last rows start at the same height, so the finger alone decides between
  // resting and releasing.
  const Case cases[] = {
      {"at the bottom without a finger", -26, false, 30, -26, -26, false},
      {"above its rest", 30, false, 30, 30, 30, false},
      {"between: creeps up to its rest", 0, false, 600, 24.1f, 24.15f, false},
      {"at the bottom with a finger", -26, true, 1, -26, -26, true},
  };
  for (const Case& c : cases) {
    Load(c.start);
    if (c.held) game.input.PointerPress(OpenSky());
    Steps(c.steps);
    EXPECT_GE(Height(), c.lowest - 1e-3f) << c.what;
    EXPECT_LE(Height(), c.highest + 1e-3f) << c.what;
    EXPECT_EQ(pusher->finishPooping, c.released) << c.what;
    EXPECT_EQ(game.Find("FallPoop") != nullptr, c.released) << c.what;
    game.input.PointerRelease();
  }
}

// At the push and return speeds of the game's own control, from the rest: a finger held down without a
// pause gets the poop out through the red gauge (the plunger never rising under it), and pushes in bursts
// as the words say (lifting at the first red, pressing again once it is black) get it out sooner.
TEST_F(PoopPusherTest, AHoldReleasesThePoopAndBurstsReleaseItSooner) {
  int heldSteps = 0, burstSteps = 0;
  for (bool bursts : {false, true}) {
    // By the same scale these speeds give 0.6 down a push and 0.22 back a step. From about 24.1 to
    // -26 a hold takes 67 pushes, 81 draining steps and 17 more pushes, about 166 steps. Bursts
    // reach -16.1, lose 7.5 over 34 steps and need about 29 more pushes, some 131 steps.
    Load(PoopPusher::kRestHeight, 600, 220);
    game.input.PointerPress(OpenSky());
    float lowest = Height();
    int steps = 0;
    // The cap of 400 steps is 8 s of game time; a run that never releases ends there and fails the
    // check after the loop.
    for (; steps < 400 && !pusher->finishPooping; ++steps) {
      // The colour is read before the step, so the finger reacts to the state the previous step
      // left.
      const bool red = state->color == kRed;
      if (bursts && red && game.input.PointerHeld()) game.input.PointerRelease();
      if (bursts && !red && !game.input.PointerHeld()) game.input.PointerPress(OpenSky());
      Steps(1);
      if (!bursts) EXPECT_LE(Height(), lowest + 1e-4f) << "step " << steps << ": the plunger rose under the finger";
      lowest = std::min(lowest, Height());
    }
    EXPECT_TRUE(pusher->finishPooping) << (bursts ? "bursts" : "a held finger") << " release the poop";
    (bursts ? burstSteps : heldSteps) = steps;
    game.input.PointerRelease();
  }
  // A step is 0.02 s, so 175 steps are 3.5 s and the margin of 25 steps below is 0.5 s.
  EXPECT_LT(heldSteps, 175) << "a hold takes about three and a half seconds";
  EXPECT_LT(burstSteps + 25, heldSteps) << "bursts are at least half a second sooner";
}

TEST_F(PoopPusherTest, ReleaseShowsTheMessageAndDropsThePoopAfter1_2s) {
  Load(-25.95f);
  game.input.PointerPress(OpenSky());
  Steps(2);  // one push to -26.05, then the release
  ASSERT_TRUE(pusher->finishPooping);
  game.input.PointerRelease();
  EXPECT_FALSE(poopGame->isPooping);
  EXPECT_EQ(game.Find("PushPoop"), nullptr) << "the panel is hidden";
  EXPECT_EQ(game.Find("Gauge"), nullptr) << "the gauge is hidden";
  EXPECT_NE(game.Find("Splat"), nullptr) << "the plunger's child 0 shows";
  EXPECT_FALSE(game.Find("Head")->GetComponent<Image>()->Enabled()) << "its picture goes";
  SceneObject* mot = game.Find("Mot");
  ASSERT_NE(mot, nullptr);
  const std::string text = mot->Child(0)->GetComponent<Text>()->text;
  EXPECT_TRUE(text == "Bombs away!" || text == "Splat!") << text;
  const std::string sprite = mot->Child(1)->GetComponent<Image>()->sprite;
  EXPECT_TRUE(sprite == "emoji_0" || sprite == "emoji_1") << sprite;
  EXPECT_EQ(game.haptics.pulses.back(), HapticPulse::Warning);

  SceneObject* poop = game.Find("FallPoop");
  ASSERT_NE(poop, nullptr) << "the poop shows under the seagull";
  // Attach sits under PoopO on the seagull. The poop was loaded without a parent, so the release
  // has hung it there, and a null parent later means it has been let go.
  EXPECT_EQ(poop->Parent(), game.Find("Attach"));
  EXPECT_FALSE(poop->GetComponent<RigidBody>()->useGravity);

  // The release came in the last step run, so 1.15 s still lies inside the wait and the next 0.1 s
  // passes its end.
  game.RunFor(1.15);
  EXPECT_NE(poop->Parent(), nullptr) << "it waits 1.2 s";
  EXPECT_TRUE(mot->ActiveSelf()) << "the message shows until then";
  game.RunFor(0.1);
  EXPECT_EQ(poop->Parent(), nullptr) << "dropped";
  EXPECT_FALSE(mot->ActiveSelf()) << "the message goes with the drop: the target may be under it";
  EXPECT_TRUE(poop->GetComponent<RigidBody>()->useGravity);
  EXPECT_FALSE(poop->Child(0)->GetComponent<Collider>()->isTrigger);
  // FallingPoop() gives its rig no defaultDistance, so this value must have been set after
  // loading. Child 0 is the model with the collider, child 1 the rig.
  EXPECT_LT(glm::distance(poop->Child(1)->GetComponent<SmoothFollow>()->defaultDistance, Vec3(0.44f, -0.08f, 0.32f)),
            1e-4f)
      << "steering started";
  EXPECT_FALSE(plunger->ActiveSelf()) << "the plunger hides itself";
  EXPECT_FALSE(plunger->GetComponent<UiCollider>()->Enabled());
  // Read after the drop; with no ground in this scene, nothing below stops the fall during the
  // next second.
  const float y = poop->transform.Position().y;
  game.RunFor(1.0);
  EXPECT_LT(poop->transform.Position().y, y) << "falling";
}

}  // namespace
}  // namespace sg
