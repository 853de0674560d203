// The poop mission played through input on a small square built from the mission's prefabs: the
// tutorial of a first play, when taps may stop the seagull, the start rating, the draw of the target,
// the hover's camera effects, and a lost fall retried in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/poop/PoopGame.h"
#include "game/people/PeopleScript.h"
#include "game/seagull/JoystickPlayerExample.h"
#include "game/seagull/SeagullCharacter.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// One engine frame in seconds, the unit for the timing tolerances below: a step can only be seen
// on a frame, so an exact comparison of times would fail.
constexpr double kFrame = TestGame::kFrame;

// One logged tutorial step: the number that follows "TutoPoop" in the log line and the engine time
// at which the line was written.
struct TutoCall {
  int step;
  double time;
};

class PoopGameTest : public ::testing::Test {
 protected:
  // The sink captures this fixture and writes into calls, which is destroyed before game is
  // (members go in reverse order). Removing it here keeps a later log line from reaching a dead
  // vector. A negative id means Load never got as far as adding it.
  void TearDown() override {
    if (sink_ >= 0) Log::RemoveSink(sink_);
  }
  // Call this once per test, since sink_ holds a single id for TearDown to remove. The sink goes
  // in after the scene has loaded, so calls holds no lines from the load itself. A failed ASSERT
  // here leaves only this function, not the test that called it.
  void Load(const MissionLayout& layout) {
    ASSERT_EQ(game.LoadInline(MissionScene(layout)), "");
    sink_ = Log::AddSink([this](LogLevel, const std::string& line) {
      // "TutoPoop" is 8 characters long, so line[8] is the first one after it; "TutoPoop7" gives
      // step 7. The digit check keeps std::stoi from throwing on a line that goes on with other
      // text, and the cast keeps std::isdigit defined for negative char values.
      if (line.size() > 8 && line.rfind("TutoPoop", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[8])))
        calls.push_back({std::stoi(line.substr(8)), game.engine.time.time});
    });
  }
  void LoadSquare() {
    MissionLayout layout;
    layout.people = SquarePeople();
    Load(layout);
  }
  // The mission is staged at once; the start button launches it.
  void Start() {
    // The two frames let the mission stage itself before the tap. Save data such as
    // ReturningPlayer's has to be in place before Load, as the tests here do it.
    game.RunFrames(2);
    game.Tap(StartButtonPoint());
  }
  PoopGame& Mission() { return *GameController::Of(game.engine)->GetComponent<PoopGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SeagullCharacter& Character() { return *game.Find("SeagullModel")->GetComponent<SeagullCharacter>(); }
  // Find passes over inactive objects, so this means present and active. The retry test depends on
  // that: FallPoop is not shown right after the retry although it still exists under the seagull.
  bool Shown(const std::string& name) { return game.Find(name) != nullptr; }
  // Gives the first call of a step. Step 8 is logged twice in a full first play, and the earlier
  // time is the one measured. -1 stands for never called, which Called relies on, as engine times
  // are not negative.
  double CallTime(int step) const {
    for (const TutoCall& c : calls)
      if (c.step == step) return c.time;
    return -1.0;
  }
  bool Called(int step) const { return CallTime(step) >= 0.0; }
  int MediumPulses() const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), HapticPulse::Medium));
  }
  // Distance along z only. A seagull far to one side of the target still counts as on its line,
  // which is how the tests compare it with kTapReach.
  float LineDistance() {
    return std::abs(game.Find("SeagullModel")->transform.Position().z - Mission().Target->transform.Position().z);
  }

  TestGame game;
  std::vector<TutoCall> calls;
  int sink_ = -1;
};

TEST_F(PoopGameTest, FirstPlayRunsTheTutorialInOrderAndIsWon) {
  LoadSquare();
  Start();
  const double start = game.engine.time.time;
  EXPECT_EQ(Mission().Target.Get(), game.Find("Person7")) << "the tutorial's target";
  EXPECT_TRUE(Shown("TutoStart")) << "the goal, said through the target preview";

  ASSERT_TRUE(game.RunUntil([&] { return Mission().readyToStand; }, 5.0));
  EXPECT_TRUE(Shown("TutoStart")) << "still up while the camera is on the target";
  ASSERT_TRUE(game.RunUntil([&] { return Called(1); }, 5.0));
  EXPECT_FALSE(Shown("TutoStart")) << "put away at the preview's end";
  // readyToStand is already true here, yet the tap must do nothing, so on a first play that flag
  // alone does not open taps. The three frames give a wrongly accepted tap time to show.
  game.Tap(OpenSky());
  game.RunFrames(3);
  EXPECT_FALSE(Character().stand) << "cruising, but the tutorial has not opened taps yet";
  EXPECT_FALSE(Shown("StopTap")) << "and no prompt says otherwise";

  ASSERT_TRUE(game.RunUntil([&] { return Called(3); }, 8.0));
  ASSERT_TRUE(game.RunUntil([&] { return Shown("StopTap"); }, 8.0));
  game.Tap(OpenSky());
  EXPECT_TRUE(Character().stand) << "the tap at the prompt stops the seagull";
  EXPECT_FALSE(Shown("StopTap"));
  ASSERT_TRUE(game.RunUntil([&] { return Called(5); }, 4.0));
  EXPECT_TRUE(Shown("TutoPush")) << "the push hint";
  ASSERT_TRUE(game.RunUntil([&] { return Mission().readyToPoop; }, 4.0));
  ASSERT_TRUE(PushUntilReleased(game, 10.0));
  EXPECT_FALSE(Shown("TutoPush"));
  ASSERT_TRUE(game.RunUntil([&] { return Called(7); }, 2.0));
  EXPECT_TRUE(Shown("TutoSteer")) << "the steering hint";
  SteerToward(game, *Mission().Target, 10.0);
  EXPECT_TRUE(Mission().FallPoop->GetComponent<JoystickPlayerExample>()->autoMove) << "day 1's steering help";
  ASSERT_TRUE(game.RunUntil([&] { return Controller().win; }, 5.0)) << "the target was hit";
  // Long enough after the win for the call 4 s after the release to be logged, so the list
  // compared below ends with both calls of step 8.
  game.RunFor(4.0);
  EXPECT_FALSE(Shown("TutoSteer"));

  std::vector<int> order;
  for (const TutoCall& c : calls) order.push_back(c.step);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8}))
      << "the call 4 s after the release repeats the last";
  // One past step 8, the last one logged; later tests pass the same 9 to ReturningPlayer for a
  // finished tutorial.
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), 9) << "done, stored by the win";
  struct Gap {
    int from, to;
    double seconds;
  };
  // Only gaps with a fixed length are listed. 3 to 4 and 5 to 6 are left out because they hang on
  // the flight and on how soon the test taps and pushes. As an example, {6, 7, 1.2} passes when
  // step 7 comes 1.2 s after step 6, give or take one and a half frames.
  const Gap gaps[] = {{1, 2, 2.0}, {2, 3, kFrame}, {4, 5, 3.0}, {6, 7, 1.2}, {7, 8, 2.5}};
  EXPECT_NEAR(CallTime(0) - start, 0.0, 2 * kFrame) << "at the mission start";
  EXPECT_NEAR(CallTime(1) - start, 4.0, 2 * kFrame) << "at the end of the target preview";
  for (const Gap& g : gaps)
    EXPECT_NEAR(CallTime(g.to) - CallTime(g.from), g.seconds, 1.5 * kFrame) << g.from << " -> " << g.to;
  const auto& events = game.analytics.events;
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const AnalyticsRecorder::Event& e) {
    return e.type == AnalyticsRecorder::Type::Progression && e.names == std::vector<std::string>{"start"};
  }));
}

TEST_F(PoopGameTest, LaterDaysTakeOneTapOnceTheSeagullHasPassedTheTargetsLine) {
  ReturningPlayer(game, 2, 9);
  LoadSquare();
  Start();
  ASSERT_TRUE(game.RunUntil([&] { return Mission().readyToStand; }, 5.0));
  // Guards the check that follows: were the target already within kTapReach at this point, the
  // early tap would rightly stop the seagull and prove nothing about distance.
  ASSERT_GT(LineDistance(), PoopGame::kTapReach) << "the fixture's target lies ahead of the take-off";
  EXPECT_FALSE(Shown("StopTap"));
  game.Tap(OpenSky());
  game.RunFrames(3);
  EXPECT_FALSE(Character().stand) << "too far from the target's line";

  ASSERT_TRUE(game.RunUntil([&] { return Shown("StopTap"); }, 15.0));
  EXPECT_LE(LineDistance(), PoopGame::kTapReach);
  // Counted just before the tap that should work. Two taps follow, and the total may rise by one
  // only, which shows that the second, 0.5 s into the hover sequence, had no effect.
  const int pulses = MediumPulses();
  game.Tap(OpenSky());
  EXPECT_TRUE(Character().stand);
  EXPECT_TRUE(Mission().eating);
  EXPECT_FALSE(Shown("StopTap"));
  game.RunFor(0.5);
  game.Tap(OpenSky());  // while the hover sequence runs
  game.RunFor(1.0);
  PostProcessVolume& ppv = *game.Find("PostProcessing")->GetComponent<PostProcessVolume>();
  EXPECT_FLOAT_EQ(ppv.focusDistance, 0.74f) << "close focus over the square";
  EXPECT_FLOAT_EQ(ppv.aperture, 17.5f);
  EXPECT_FLOAT_EQ(ppv.focalLength, 45.0f);
  ASSERT_TRUE(game.RunUntil([&] { return Mission().readyToPoop; }, 3.0));
  EXPECT_EQ(MediumPulses(), pulses + 1) << "the second tap was ignored";
  int rings = 0;
  // Each comparison adds 0 or 1, so this counts the direct children of the target with that name.
  // Exactly one is expected even though the player tapped twice.
  for (int i = 0; i < Mission().Target->ChildCount(); ++i) rings += Mission().Target->Child(i)->name == "Cercle(Clone)";
  EXPECT_EQ(rings, 1);
  EXPECT_TRUE(Shown("PushPoop"));
  EXPECT_TRUE(Shown("PushGauge"));
  EXPECT_TRUE(Shown("Poop")) << "the poop shows under the hovering seagull";
  EXPECT_TRUE(Shown("Vent")) << "shown since the seagull cruised";
  EXPECT_TRUE(calls.empty()) << "no tutorial on day 2";
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), 9);

  // The vignette closes in during the push and is gone again later, so its highest value has to be
  // sampled while the pointer is held down. The press stays down until FallPoop becomes active,
  // and only then is it let go.
  float peak = 0.0f;
  game.input.PointerPress(OpenSky());
  ASSERT_TRUE(game.RunUntil(
      [&] {
        peak = std::max(peak, ppv.vignetteSmoothness);
        return Shown("FallPoop");
      },
      10.0));
  game.PointerUp();
  EXPECT_GT(peak, 0.4f) << "the vignette closes in while pushing";
  EXPECT_LT(peak, 0.47f);
  EXPECT_FLOAT_EQ(ppv.focusDistance, 0.57f);
  EXPECT_FLOAT_EQ(ppv.focalLength, 32.0f);
  EXPECT_NEAR(ppv.aperture, 10.0f, 0.1f);
  // Just past the 6 s ramp, so the aperture has gone from about 10 to its end value and can be
  // compared with 18 without a wide tolerance.
  game.RunFor(6.1);
  EXPECT_FLOAT_EQ(ppv.aperture, 18.0f) << "ramped over 6 s";
  EXPECT_LE(ppv.vignetteSmoothness, 0.0f) << "and the vignette is gone";
}

// A tutorial left in the middle on day 1 and the day then won elsewhere (an older save): on a later day it
// counts as done, so a tap at the prompt stops the seagull as after a finished tutorial.
TEST_F(PoopGameTest, AnAbandonedTutorialCountsAsDoneOnALaterDay) {
  // Day 3 with the tutorial stopped at step 5. The stored step must be raised as soon as the
  // mission starts, before any tap; otherwise the prompt and the tap would still wait on tutorial
  // steps that no longer run.
  ReturningPlayer(game, 3, 5);
  LoadSquare();
  Start();
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), PoopGame::kLastTutoStep + 1);
  ASSERT_TRUE(game.RunUntil([&] { return Shown("StopTap"); }, 15.0));
  game.Tap(OpenSky());
  EXPECT_TRUE(Character().stand);
  // The seagull also stops by itself once it has sunk below kForcePoopHeight. Being above that
  // height is what shows that the tap did it.
  EXPECT_GT(game.Find("SeagullModel")->transform.Position().y, SeagullCharacter::kForcePoopHeight) << "by the tap";
  EXPECT_TRUE(calls.empty()) << "no tutorial steps on day 3";
}

TEST(PoopGameRatingTest, TheNeedleAtABoundTakesTheHigherRating) {
  struct Case {
    float height;
    const char* text;
    int emoji;
  };
  const Case cases[] = {
      {450, "OMG! Waw!", 0},     {390, "OMG! Waw!", 0},  {389.9f, "Great stuff!", 1},  {260, "Great stuff!", 1},
      {259.9f, "Yeahh man!", 2}, {130, "Yeahh man!", 2}, {129.9f, "Hum, It's ok!", 3}, {-120, "Hum, It's ok!", 3},
      {-120.1f, "Euhhh ???", 4}, {-250, "Euhhh ???", 4}, {-250.1f, "Pfff so sad", 5},  {-370, "Pfff so sad", 5},
      {-370.1f, "Nooo ....", 6}, {-450, "Nooo ....", 6},
  };
  for (const Case& c : cases) {
    TestGame game;
    MissionLayout layout;
    layout.people = SquarePeople();
    layout.needleHeight = c.height;
    // Holds the needle at the height under test; if it moved between loading and the start tap, a
    // case 0.1 away from a bound could read the neighbouring rating.
    layout.needleFrozen = true;
    ASSERT_EQ(game.LoadInline(MissionScene(layout)), "");
    game.RunFrames(2);
    EXPECT_NE(game.Find("Jauge"), nullptr) << c.height << ": the gauge is up once the mission is staged";
    game.Tap(StartButtonPoint());
    game.RunFrames(2);
    SceneObject* mot = game.Find("Mot");
    ASSERT_NE(mot, nullptr) << c.height;
    // The children are read by position, the text first and the emoji second, so changing their
    // order in the prefab breaks these two checks.
    EXPECT_EQ(mot->Child(0)->GetComponent<Text>()->text, c.text) << c.height;
    EXPECT_EQ(mot->Child(1)->GetComponent<Image>()->sprite, "emoji_" + std::to_string(c.emoji)) << c.height;
    EXPECT_EQ(game.Find("Jauge"), nullptr) << c.height << ": read once, then put away";
    game.RunFor(2.5);
    EXPECT_EQ(game.Find("Mot"), nullptr) << c.height << ": gone once the seagull cruises";
  }
}

TEST(PoopGameTargetTest, FlatPeopleAreNeverDrawnAndTheDrawEnds) {
  struct Case {
    const char* what;
    int day;  // 1: a new player (the tutorial's fixed target), else a returning one
    int people;
    std::vector<int> flat;  // indices of flat people; -1 for all of them
    std::string target;     // expected target, "" for any standing person, "-" for none
    // Part of a log line that must appear, or null when the log is not looked at; null does not
    // assert that nothing was logged.
    const char* warning;
  };
  // Indices match names: with 0, 1, 2 and 4 to 9 flat, index 3 is the only one standing and the
  // target must be Person3. With five people there is no Person7 to take, so the first day has to
  // fall back on someone standing and log the warning.
  const Case cases[] = {
      {"first day", 1, 10, {}, "Person7", nullptr},
      {"first day, the eighth person lies flat", 1, 10, {7}, "", nullptr},
      {"first day with too few people", 1, 5, {0}, "", "the square has 5 people"},
      {"later day, one person standing", 2, 10, {0, 1, 2, 4, 5, 6, 7, 8, 9}, "Person3", nullptr},
      {"later day, nobody standing", 2, 10, {-1}, "-", "no person in the square who is not flat"},
  };
  for (const Case& c : cases) {
    // Where the target is drawn at random, one seed could miss a flat person by luck, so each case
    // runs with three.
    for (uint64_t seed : {1u, 2u, 3u}) {
      TestGame game(seed);
      if (c.day > 1) ReturningPlayer(game, c.day, 9);
      MissionLayout layout;
      for (int i = 0; i < c.people; ++i) {
        // A -1 counts only as the first entry, and then lays everyone flat. The empty check must
        // come before flat[0] is read.
        const bool flat =
            std::find(c.flat.begin(), c.flat.end(), i) != c.flat.end() || (!c.flat.empty() && c.flat[0] == -1);
        // People stand 1 apart in x, with z cycling through 2, 3 and 4: for i = 4 that is x = -0.5
        // and z = 2 + 1 = 3.
        layout.people.push_back({{-4.5f + i, 0, 2.0f + i % 3}, flat});
      }
      ASSERT_EQ(game.LoadInline(MissionScene(layout)), "");
      game.RunFrames(2);
      game.Tap(StartButtonPoint());
      game.RunFor(1.0);
      PoopGame& mission = *GameController::Of(game.engine)->GetComponent<PoopGame>();
      SceneObject* target = mission.Target.Get();
      const std::string what = std::string(c.what) + ", seed " + std::to_string(seed);
      if (c.target == "-") {
        EXPECT_EQ(target, nullptr) << what;
        EXPECT_FALSE(game.Find("SeagullModel")->GetComponent<SeagullCharacter>()->isFlying) << what << ": no start";
      } else {
        ASSERT_NE(target, nullptr) << what;
        EXPECT_FALSE(target->GetComponent<PeopleScript>()->isFlat) << what;
        if (!c.target.empty()) {
          EXPECT_EQ(target->name, c.target) << what;
        }
        EXPECT_TRUE(game.Find("SeagullModel")->GetComponent<SeagullCharacter>()->isFlying) << what << ": it took off";
        // With the second run above, 4.2 s have passed since the start tap, more than the 4 s
        // target preview of a first play. By then the falling poop must steer for the same target
        // the mission drew.
        game.RunFor(3.2);
        EXPECT_EQ(mission.FallPoop->GetComponent<JoystickPlayerExample>()->Target.Get(), target) << what;
      }
      if (c.warning) {
        EXPECT_TRUE(game.log.Contains(c.warning)) << what;
      }
    }
  }
}

TEST_F(PoopGameTest, ALostFallIsRetriedInPlaceFromUnderTheSeagull) {
  ReturningPlayer(game, 2, 9);
  MissionLayout layout;
  layout.people = SquarePeople();
  layout.extraObjects.push_back(Obj("MissSpot", {-14, 0, 20}));
  Load(layout);
  Start();
  // Taken before the retry as a witness: the handle turns false if its object is destroyed, so
  // finding it still set afterwards shows that the square was not loaded anew.
  Handle<SceneObject> person0 = game.Find("Person0");
  ASSERT_TRUE(game.RunUntil([&] { return Shown("StopTap"); }, 15.0));
  game.Tap(OpenSky());
  ASSERT_TRUE(game.RunUntil([&] { return Mission().readyToPoop; }, 4.0));
  ASSERT_TRUE(PushUntilReleased(game, 10.0));
  // A plain pointer kept across the retry. It is compared and steered toward at the end, which
  // works only because the retry keeps the scene and its people.
  SceneObject* target = Mission().Target.Get();
  game.RunFor(1.3);
  SteerToward(game, *game.Find("MissSpot"), 10.0);
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 5.0));
  EXPECT_FALSE(Controller().win) << "missed";
  EXPECT_FALSE(Mission().FallPoop->GetComponent<JoystickPlayerExample>()->autoMove) << "no steering help after day 1";
  ASSERT_TRUE(game.RunUntil([&] { return Shown("Fail"); }, 2.0)) << "the fail screen";

  game.Tap({540, 760});  // its retry button
  ASSERT_TRUE(game.RunUntil([&] { return game.log.Contains("Retry"); }, 2.0)) << "the closing transition ended";
  EXPECT_FALSE(Shown("Fail"));
  EXPECT_TRUE(person0) << "no scene load: the same square";
  EXPECT_EQ(game.Find("Trans")->GetComponent<AnimationController>()->CurrentState(), "TransStart");
  EXPECT_FALSE(Controller().gameFinish) << "the next result counts again";
  EXPECT_FALSE(Shown("FallPoop"));
  EXPECT_FALSE(Shown("EndCamera"));
  EXPECT_TRUE(Shown("Joystick"));
  SceneObject* poop = nullptr;
  // Find would miss the poop here because it is inactive until the new fall begins; ForEachObject
  // visits inactive objects too.
  game.ActiveScene().ForEachObject([&](SceneObject& o) {
    if (o.name == "FallPoop") poop = &o;
  });
  ASSERT_NE(poop, nullptr);
  EXPECT_EQ(poop->Parent(), game.Find("Attach")) << "back under the seagull";

  // By now the poop must have been activated and let go: its parent changes from Attach to none.
  // The touched count must also be back at 0, so that the lost fall does not carry over into this
  // one.
  game.RunFor(1.25);
  EXPECT_TRUE(poop->ActiveInHierarchy());
  EXPECT_EQ(poop->Parent(), nullptr) << "falling again";
  EXPECT_TRUE(Shown("SpeedLines"));
  EXPECT_FALSE(Shown("PoopO"));
  EXPECT_EQ(poop->GetComponent<JoystickPlayerExample>()->peopleTouched, 0);
  EXPECT_FALSE(poop->GetComponent<JoystickPlayerExample>()->autoMove);
  EXPECT_TRUE(Character().stand) << "the seagull still hovers";
  EXPECT_EQ(Mission().Target.Get(), target) << "the same target";
  SteerToward(game, *target, 10.0);
  ASSERT_TRUE(game.RunUntil([&] { return Controller().win; }, 5.0)) << "the retried fall wins";
}

}  // namespace
}  // namespace sg
