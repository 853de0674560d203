// The banana mission played through taps on a small fixture with the mission's own prefabs (BananaHud,
// BananaWorld as two variants and the spare): pecks, bananas and the win on the day's variant, taps that
// find no mark, two marks on the ring at once and a mark tapped twice, the clock and the loss, and the
// tutorial's freeze.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollider.h"
#include "engine/ui/UiShape.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/banana/BananaGame.h"
#include "game/missions/banana/TacScript.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Ref;
using fixture::UiElement;

constexpr double kFrame = TestGame::kFrame;
const Vec2 kAnywhere{540.0f, 1500.0f};  // a press on the open sky: taps count wherever they land

json BananaComponent() {
  const std::string hud = "Canvas/BananaHud/";
  return Comp("BananaGame",
              {{"Explosion", Ref("Games/BananaGame/Variant0/Explosion")},
               {"Game", Ref("Games/BananaGame")},
               {"Player", Ref("SeagullModel")},
               {"Flash", Ref(hud + "Flash")},
               {"Tac", Ref(hud + "BananaGameUI/Tac")},
               {"BananaGameUI", Ref(hud + "BananaGameUI")},
               {"BananaCount", Ref(hud + "BananaCount")},
               {"Banana", Ref("Games/BananaGame/Variant0/Banana")},
               {"Timer", {{"ref", hud + "BananaGameUI/Timer"}, {"component", "Text"}}},
               {"Tuto", {Ref(hud + "TutoBanana")}}},
              false);
}

json Variant(const std::string& name, Vec3 position) {
  return {
      {"prefab", "BananaWorld"}, {"name", name}, {"active", false}, {"position", {position.x, position.y, position.z}}};
}

// A mark that stays where it is put: on the ring, with speed 0.
json StillMark(const std::string& name, float dx) {
  return UiElement(name, {-300.0f + dx, -674.0f}, {100, 100},
                   {Comp("UiCircleCollider", {{"radius", 50}}), Comp("TacScript", {{"speed", 0}})});
}

// Every mark at or below `object`.
void CollectMarks(SceneObject& object, std::vector<TacScript*>& out) {
  if (TacScript* tac = object.GetComponent<TacScript>()) out.push_back(tac);
  for (int i = 0; i < object.ChildCount(); ++i) CollectMarks(*object.Child(i), out);
}

class BananaPlay {
 public:
  // A returning player on day 13 with the tutorial at `stage` (-1: a new player) and the day's variant
  // `kind`; marks slide at `speed` per physics step; `stillMarks` are placed on the ring.
  void Play(int stage = 2, int kind = 0, float speed = 30.0f, json stillMarks = json::array()) {
    if (stage >= 0) ReturningPlayer(game, 13, save_keys::kTutoBanana, stage);
    game.save.SetInt(save_keys::VariantCounter(0, "BananaGame"), kind);
    CameraMission banana{
        "BananaGame",
        BananaComponent(),
        "BananaHud",
        {Variant("Variant0", {0, 0, 0}), Variant("Variant1", {10, 0, 0}), Variant("Spare", {20, 0, 0})}};
    banana.hudOverrides = {{"BananaGameUI/Tac", {{"fields", {{"TacScript", {{"speed", speed}}}}}}}};
    banana.hudChildren = stillMarks;
    ASSERT_EQ(game.LoadInline(CameraMissionScene(banana)), "");
    LaunchMission(game);
    ASSERT_TRUE(Mission().isStart);
  }

  BananaGame& Mission() { return *GameController::Of(game.engine)->GetComponent<BananaGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("BananaHud/" + path); }
  std::string Counter() { return Hud("BananaCount/Count")->GetComponent<Text>()->text; }
  Text& Clock() { return *Hud("BananaGameUI/Timer")->GetComponent<Text>(); }
  SceneObject* Tree(int kind) {
    return game.Find("Games")->FindByPath("BananaGame/Variant" + std::to_string(kind) + "/Tree");
  }
  int Pecks() { return PraiseCount(game); }

  // Marks whose centre lies within `inside` of the ring's edge (negative: they need only touch it).
  int MarksOnRing(float inside = 40.0f) {
    UiShape ring, mark;
    if (!Hud("BananaGameUI/RingHolder/Rond")->GetComponent<UiCollider>()->CanvasShape(ring)) return 0;
    int count = 0;
    std::vector<TacScript*> marks;
    CollectMarks(*game.Find("Canvas"), marks);
    for (TacScript* tac : marks)
      if (tac->Object().ActiveInHierarchy() && !tac->Object().IsDestroyPending() &&
          tac->Object().GetComponent<UiCollider>()->CanvasShape(mark))
        count += glm::length(mark.centre - ring.centre) < ring.radius + mark.radius - inside;
    return count;
  }
  // Waits for a mark well inside the ring and taps; false when none comes in time.
  bool TapOnTheRing(double timeout = 3.0) {
    if (!game.RunUntil([&] { return MarksOnRing() > 0; }, timeout)) return false;
    game.Tap(kAnywhere);
    return true;
  }

  explicit BananaPlay(uint64_t seed = 1) : game(seed) {}

  TestGame game;
};

class BananaGameTest : public ::testing::Test, public BananaPlay {};

TEST(BananaGameWinTest, TwentyFivePecksHangFiveBananasOnTheDaysTreeAndWin) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE("variant " + std::to_string(kind));
    BananaPlay play;
    play.Play(2, kind);
    TestGame& game = play.game;
    while (play.Pecks() < 5) ASSERT_TRUE(play.TapOnTheRing());
    game.RunFor(0.15);  // the peck lands 0.1 s after the tap
    EXPECT_EQ(play.Counter(), "1/5") << "a banana per five pecks";
    SceneObject* tree = play.Tree(kind);
    ASSERT_NE(tree->FindChild("Banana(Clone)"), nullptr) << "hung on the day's tree";
    EXPECT_NEAR(tree->FindChild("Banana(Clone)")->transform.localPosition.y, 2.87f, 1e-4f);
    EXPECT_EQ(game.Find("SeagullModel")->GetComponent<AnimationController>()->CurrentState(), "Attack");
    while (play.Hud("BananaGameUI")->ActiveSelf() && play.TapOnTheRing()) {}
    game.RunFor(0.15);
    ASSERT_TRUE(play.Controller().gameFinish) << play.Pecks() << " pecks";
    EXPECT_GE(play.Pecks(), 25);
    EXPECT_LE(play.Pecks(), 26) << "a last tap may peck two marks at once";
    EXPECT_EQ(play.Counter(), "5/5");
    EXPECT_FALSE(play.Mission().isStart);
    EXPECT_FALSE(play.Hud("BananaGameUI")->ActiveSelf());
    EXPECT_TRUE(game.Find("Games")->FindByPath("BananaGame/Variant" + std::to_string(kind) + "/Celebration/WinEffect"))
        << "the day's win effect";
    ASSERT_TRUE(game.RunUntil([&] { return play.Controller().win; }, 1.0));
  }
}

// Two still marks lie on the ring from the start; the sliding ones are still far off.
TEST_F(BananaGameTest, ATapCountsEveryMarkOnTheRingOnceAndATapOnNoMarkNothing) {
  Play(2, 0, 10.0f, {StillMark("MarkA", -40), StillMark("MarkB", 40)});
  game.RunFrames(2);
  game.Tap(kAnywhere);
  game.RunFor(0.15);
  EXPECT_EQ(Pecks(), 2) << "both marks on the ring";
  EXPECT_EQ(game.haptics.pulses.size(), 3u) << "the start button's pulse and one medium pulse per mark";
  EXPECT_EQ(Hud("MarkA"), nullptr) << "a tapped mark is gone";
  EXPECT_EQ(Hud("MarkB"), nullptr);
  game.Tap(kAnywhere);
  game.RunFor(0.15);
  EXPECT_EQ(Pecks(), 2) << "nothing on the ring now";
  EXPECT_EQ(Counter(), "0/5");
}

TEST_F(BananaGameTest, TheClockTurnsRedAtFiveSecondsAndTheDayIsLostOnlyBelowZero) {
  Play(2, 0, 10.0f);
  EXPECT_EQ(Clock().text, "25.0s");
  const Color white = Clock().color;
  game.RunFor(19.9);
  EXPECT_EQ(Clock().text, "5.1s");
  EXPECT_EQ(Clock().color, white);
  game.RunFor(0.1);
  EXPECT_EQ(Clock().text, "5.0s");
  EXPECT_NE(Clock().color, white) << "red from 5.0 s";
  game.RunFor(4.95);
  EXPECT_FALSE(Controller().gameFinish) << "0.05 s left";
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 0.1));
  EXPECT_FALSE(Controller().win);
  EXPECT_TRUE(Hud("Flash")->ActiveSelf());
  EXPECT_FALSE(Hud("BananaGameUI")->ActiveSelf());
  const int marks = Hud("BananaGameUI")->ChildCount();
  game.RunFor(3.0);
  EXPECT_EQ(Hud("BananaGameUI")->ChildCount(), marks) << "no marks come after the end";
}

// Twenty-five still marks on the ring: one tap pecks them all, and the pecks land 0.1 s later. Tapped in
// the last moment, they land after the clock has run out: the bananas still hang, but the day stays lost.
TEST_F(BananaGameTest, PecksLandingAfterTheClockRanOutCountButCannotTurnTheLossIntoAWin) {
  json marks = json::array();
  for (int i = 0; i < 25; ++i) marks.push_back(StillMark("Mark" + std::to_string(i), 10.0f * (i % 5 - 2)));
  Play(2, 0, 10.0f, marks);
  game.RunFor(25.0 - 4 * kFrame);
  EXPECT_FALSE(Controller().gameFinish);
  game.Tap(kAnywhere);
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 0.1));
  EXPECT_EQ(Pecks(), 0) << "lost before the pecks land";
  game.RunFor(0.2);
  EXPECT_EQ(Pecks(), 25);
  EXPECT_EQ(Counter(), "5/5");
  game.RunFor(2.0);
  EXPECT_FALSE(Controller().win) << "the late win is ignored";
  EXPECT_TRUE(Controller().fail) << "the fail screen is up";
}

// The spawn times of the marks over `seconds`: the frames at which the strip gained a mark.
std::vector<double> SpawnTimes(BananaPlay& play, double seconds) {
  std::vector<double> times;
  SceneObject* strip = play.Hud("BananaGameUI");
  int count = strip->ChildCount();
  const double end = play.game.engine.time.time + seconds;
  while (play.game.engine.time.time < end) {
    play.game.RunFrames(1);
    if (strip->ChildCount() > count) times.push_back(play.game.engine.time.time);
    count = strip->ChildCount();
  }
  return times;
}

// On a first play the first mark to reach the ring freezes play with the hand shown: time at 0.3, marks and
// clock still. A tap resumes play and pecks that mark; without one play resumes after 1 s of real time and
// the mark slides on. Either way one chain of marks goes on (never two side by side). A stage left at 1
// freezes again; a finished tutorial never freezes.
TEST(BananaGameTutorialTest, TheFirstMarkOnTheRingFreezesPlayUntilATapOrASecond) {
  // Seeds that put the next mark of the chain the freeze interrupted both before and after its end.
  for (const uint64_t seed : {1, 2, 3})
    for (const bool tap : {true, false}) {
      SCOPED_TRACE((tap ? "tapped, seed " : "left alone, seed ") + std::to_string(seed));
      BananaPlay play(seed);
      play.Play(-1, 0, 12.0f);
      TestGame& game = play.game;
      ASSERT_TRUE(game.RunUntil([&] { return game.engine.time.timeScale < 1.0f; }, 5.0));
      EXPECT_FLOAT_EQ(game.engine.time.timeScale, 0.3f);
      EXPECT_TRUE(play.Hud("TutoBanana")->ActiveSelf());
      EXPECT_EQ(game.save.GetInt(save_keys::kTutoBanana), 1);
      EXPECT_GT(play.MarksOnRing(-1.0f), 0) << "the mark touches the ring";
      const std::string clock = play.Clock().text;
      game.RunFor(0.5);
      EXPECT_EQ(play.Clock().text, clock) << "the clock stops";
      if (tap)
        game.Tap(kAnywhere);
      else
        game.RunFor(0.55);
      EXPECT_FLOAT_EQ(game.engine.time.timeScale, 1.0f);
      EXPECT_FALSE(play.Hud("TutoBanana")->ActiveSelf());
      game.RunFor(0.15);
      EXPECT_EQ(play.Pecks(), tap ? 1 : 0);
      const std::vector<double> spawns = SpawnTimes(play, 10.0);
      ASSERT_GE(spawns.size(), 9u);
      for (size_t i = 1; i < spawns.size(); ++i)
        EXPECT_GE(spawns[i] - spawns[i - 1], 0.4 - kFrame) << "one chain of marks, every 0.4 to 1 s";
      EXPECT_EQ(game.save.GetInt(save_keys::kTutoBanana), 1) << "done only once won";
    }
  BananaPlay cutShort;  // the last play ended during the freeze: it starts over
  cutShort.Play(1, 0, 12.0f);
  EXPECT_EQ(cutShort.game.save.GetInt(save_keys::kTutoBanana), 0);
  EXPECT_TRUE(cutShort.game.RunUntil([&] { return cutShort.game.engine.time.timeScale < 1.0f; }, 5.0));
  BananaPlay done;
  done.Play(2, 0, 12.0f);
  for (int frame = 0; frame < 60 * 6; ++frame) {
    done.game.RunFrames(1);
    ASSERT_FLOAT_EQ(done.game.engine.time.timeScale, 1.0f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace sg
