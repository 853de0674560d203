// The townsperson's look-around loops: the steal mission's endless random turns (overlapping glides, the
// turning sense, the end on isCatch) and the drink mission's pattern (polling while its tutorial has not
// run, the cue to the seagull's mission, the fixed look at -130 degrees).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "game/common/SaveKeys.h"
#include "game/people/DrinkSight.h"
#include "game/people/PeopleScript.h"
#include "tests/game/people/PeopleFixture.h"

namespace sg {
namespace {

using namespace people_test;

size_t Running(TestGame& game, const Component& c) { return game.engine.Sequences().RunningCount(&c); }

TEST(PeopleLookAroundTest, TheStealPersonTurnsOneWayWithOverlappingGlidesUntilCaught) {
  for (const bool clockwise : {false, true}) {
    TestGame game(3);
    json group = PersonGroup("Watcher", 4, {{"clockwise", clockwise}});
    group["rotation"] = {10.0, 30.0, 5.0};
    Load(game, MissionScene("StealGame", {group}));
    SceneObject& watcher = *game.Find("Watcher");
    auto& people = *watcher.GetComponent<PeopleScript>();

    float turned = 0.0f;  // signed yaw, unwrapped
    float yaw = watcher.transform.LocalEulerAngles().y;
    int overlap = 0, longestOverlap = 0;  // frames in a row with the loop and two glides running
    int jumps = 0;  // frames that turned back, or further than the fastest glide (and the one starting) go
    for (int frame = 0; frame < 20 * 60; ++frame) {
      game.RunFrames(1);
      const Vec3 e = watcher.transform.LocalEulerAngles();
      const float step = DeltaAngle(yaw, e.y) * (clockwise ? -1.0f : 1.0f);
      jumps += step < -1e-3f || step > 2.0f * 150.0f * static_cast<float>(TestGame::kFrame);
      turned += DeltaAngle(yaw, e.y);
      yaw = e.y;
      EXPECT_NEAR(e.x, 10.0f, 1e-3f) << "pitch is kept";
      EXPECT_NEAR(e.z, 5.0f, 1e-3f) << "roll is kept";
      overlap = Running(game, people) >= 3 ? overlap + 1 : 0;
      longestOverlap = std::max(longestOverlap, overlap);
    }
    const int turns = game.log.Count("LookAround");
    EXPECT_GE(turns, 10) << "a new turn at most 2 s after the last";
    EXPECT_EQ(clockwise, turned < 0.0f) << "clockwise turns by decreasing yaw; turned " << turned;
    EXPECT_GT(std::abs(turned), 150.0f);
    EXPECT_LT(std::abs(turned), 150.0f * static_cast<float>(turns));
    // A 1 s wait overlaps two glides for a frame or two; a 0 s wait for most of a second.
    EXPECT_GE(longestOverlap, 50) << "a 0 s wait starts the next glide while the last one runs";
    EXPECT_EQ(jumps, 0) << "overlapping glides: the later one turns the person, from where it stood";

    people.isCatch = true;
    ASSERT_TRUE(game.RunUntil([&] { return Running(game, people) == 0; }, 3.1)) << "the loop ends after its wait";
    const int turnsAtEnd = game.log.Count("LookAround");
    const float still = watcher.transform.LocalEulerAngles().y;
    game.RunFor(3.0);
    EXPECT_EQ(game.log.Count("LookAround"), turnsAtEnd);
    EXPECT_EQ(watcher.transform.LocalEulerAngles().y, still);
  }
}

// The drink mission: the bar person's loop, started by the seagull's mission as its own sequence.
class PeopleDrinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    json bar = PersonGroup("PeopleBar", 3);
    bar["rotation"] = {0.0, 40.0, 0.0};
    json seagull = Obj("SeagullModel", Vec3(0.0f), {Comp("PeopleTestDrinkCue")});
    Load(game, MissionScene("DrinkGame", {bar, seagull}));
    people = game.Find("PeopleBar")->GetComponent<PeopleScript>();
    cue = game.Find("SeagullModel")->GetComponent<PeopleTestDrinkCue>();
    cue->StartSequence(people->LookAroundDrink());
  }
  float Yaw() { return game.Find("PeopleBar")->transform.LocalEulerAngles().y; }

  TestGame game{5};
  PeopleScript* people = nullptr;
  PeopleTestDrinkCue* cue = nullptr;
};

TEST_F(PeopleDrinkTest, BeforeItsTutorialThePersonOnlyPollsOnceASecond) {
  game.RunFor(4.5);
  EXPECT_EQ(Yaw(), 40.0f) << "no turn at all";
  EXPECT_TRUE(cue->cues.empty());
  EXPECT_EQ(Running(game, *cue), 0u) << "the first poll ended; the next ones run on the person";
  EXPECT_EQ(Running(game, *people), 1u);

  game.save.SetInt(save_keys::kTutoDrink, 1);  // half way between two polls
  const double set = game.engine.time.time;
  ASSERT_TRUE(game.RunUntil([&] { return Yaw() != 40.0f; }, 1.1)) << "turns from the poll after the tutorial step";
  EXPECT_GT(game.engine.time.time - set, 0.3) << "not before the next poll";
}

TEST_F(PeopleDrinkTest, EachLookCuesTheMissionThenLooksAtMinus130UntilCaught) {
  game.save.SetInt(save_keys::kTutoDrink, 1);
  ASSERT_TRUE(game.RunUntil([&] { return cue->cues.size() == 6; }, 42.0));
  int shortGaps = 0, longGaps = 0;
  for (size_t i = 1; i < cue->cues.size(); ++i) {
    // The cue's lead, 2 s of looking, then a turn and 2 or 3 s (no view here: no random turn is cued).
    const double gap = cue->cues[i] - cue->cues[i - 1] - DrinkSight::kCueLead;
    shortGaps += gap >= 4.0 - 1e-6 && gap <= 4.0 + 2 * TestGame::kFrame;
    longGaps += gap >= 5.0 - 1e-6 && gap <= 5.0 + 2 * TestGame::kFrame;
  }
  EXPECT_EQ(shortGaps + longGaps, 5);
  EXPECT_GT(shortGaps, 0);
  EXPECT_GT(longGaps, 0);
  const float before = Yaw();
  game.RunFor(DrinkSight::kCueLead - 0.05);
  EXPECT_EQ(Yaw(), before) << "the person holds still while the cue shows";
  game.RunFor(1.1);
  EXPECT_NEAR(Yaw(), 230.0f, 1e-3f) << "a look ends exactly on local yaw -130";
  game.RunFor(0.8);
  EXPECT_NEAR(Yaw(), 230.0f, 1e-3f) << "and holds until the look's 2 s are over";

  people->isCatch = true;
  ASSERT_TRUE(game.RunUntil([&] { return Running(game, *people) == 0; }, 5.0));
  const size_t cues = cue->cues.size();
  game.RunFor(6.0);
  EXPECT_EQ(cue->cues.size(), cues) << "a caught person looks no more";
}

TEST_F(PeopleDrinkTest, TheMissionsFirstLoopEndsQuietlyWhenThePersonIsGone) {
  cue->StopAllSequences();
  game.save.SetInt(save_keys::kTutoDrink, 1);
  cue->StartSequence(people->LookAroundDrink());
  game.RunFor(0.5);
  ASSERT_EQ(Running(game, *cue), 1u) << "the first loop waits on the drink mission's side";
  game.engine.Destroy(game.Find("PeopleBar"));
  game.RunFrames(1);
  EXPECT_EQ(Running(game, *cue), 0u) << "the person's code ends with the person, in the frame it goes";
  game.RunFor(4.0);
  EXPECT_TRUE(cue->cues.empty()) << "nobody is left to look";
}

TEST(PeopleDrinkAloneTest, WithoutTheDrinkMissionTheMissingCueIsLoggedOnceAndTheLooksGoOn) {
  TestGame game(5);
  game.save.SetInt(save_keys::kTutoDrink, 1);
  Load(game, MissionScene("DrinkGame", {PersonGroup("PeopleBar", 3), Obj("SeagullModel")}));
  SceneObject& bar = *game.Find("PeopleBar");
  auto& people = *bar.GetComponent<PeopleScript>();
  people.StartSequence(people.LookAroundDrink());
  int looks = 0;  // frames spent looking at -130
  for (int frame = 0; frame < 12 * 60; ++frame) {
    game.RunFrames(1);
    looks += std::abs(bar.transform.LocalEulerAngles().y - 230.0f) < 1e-3f;
  }
  EXPECT_EQ(game.log.Count("PeopleBar: no DrinkGame on \"SeagullModel\" to cue that the person looks (ChangeText)"), 1);
  EXPECT_GT(looks, 2 * 55) << "two looks of about a second each at least";
}

}  // namespace
}  // namespace sg
