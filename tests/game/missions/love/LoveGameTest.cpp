// The love mission played through its answer buttons, on a small fixture with the mission's own prefabs
// (LoveHud, LoveWorld): the meter's arithmetic, the win at the answer that aims at 100, the loss when a
// glide lands at 0, quick answers, a long run of rude answers that empties the pools of lines, and the
// tutorial's stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/love/LoveGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

constexpr double kFrame = TestGame::kFrame;
constexpr double kSettle = 0.6;  // the meter's glide takes 0.5 s

std::vector<std::string> Lines(const std::string& stem, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(stem + " " + std::to_string(i));
  return lines;
}

json LoveComponent(const std::vector<std::string>& good, const std::vector<std::string>& bad) {
  const std::string hud = "Canvas/LoveHud/";
  return Comp("LoveGame",
              {{"LoveBar", Ref(hud + "LoveBar")},
               {"Choice", Ref(hud + "Choice")},
               {"GoodSprite", "check"},
               {"BadSprite", "cross"},
               {"BreakHeart", "heart_broken"},
               {"GoodWordss", good},
               {"BadWordss", bad},
               {"Flash", Ref(hud + "Flash")},
               {"Restart", Ref(hud + "Restart")},
               {"Tuto", {Ref(hud + "TutoLove")}}},
              false);
}

// One play of the mission and the ways to look at it and answer.
class LovePlay {
 public:
  // A returning player on day 12 with the tutorial at `stage` (-1: a new player, whose first day this is).
  void Play(int stage = 2, const std::vector<std::string>& good = Lines("sweet", 30),
            const std::vector<std::string>& bad = Lines("rude", 30)) {
    if (stage >= 0) ReturningPlayer(game, 12, save_keys::kTutoLove, stage);
    CameraMission love{"LoveGame",
                       LoveComponent(good, bad),
                       "LoveHud",
                       {Hidden(Obj("Variant0", Vec3(0.0f), json::array(), {{{"prefab", "LoveWorld"}}}))}};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(love)), "");
    LaunchMission(game);
    ASSERT_TRUE(Mission().isStart) << "launched by the press of start";
  }

  LoveGame& Mission() { return *GameController::Of(game.engine)->GetComponent<LoveGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("LoveHud/" + path); }
  SceneObject* Button(int i) { return Hud("Choice")->Child(i); }
  std::string Line(int i) { return Button(i)->Child(0)->GetComponent<Text>()->text; }
  bool IsSweet(int i) { return Button(i)->Child(0)->name == "Good"; }
  bool IconShown(int i) { return Button(i)->Child(1)->ActiveSelf(); }
  // The meter as the screen shows it, in points.
  float Meter() { return Hud("LoveBar/Fill")->GetComponent<Image>()->fillAmount * 100.0f; }
  AnimationController& Heart() { return *Hud("LoveBar/HeartHolder/Heart")->GetComponent<AnimationController>(); }
  // Taps the button holding the sweet (or the rude) line.
  void Answer(bool sweet) { game.TapUi(*Button(IsSweet(0) == sweet ? 0 : 1)); }
  int HeavyPulses() const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), HapticPulse::Heavy));
  }

  TestGame game;
};

class LoveGameTest : public ::testing::Test, public LovePlay {};

TEST_F(LoveGameTest, SevenSweetLinesWinAtTheSeventhAnswerWhileTheMeterStillFills) {
  Play();
  EXPECT_TRUE(Hud("LoveBar")->ActiveSelf());
  for (int i = 1; i <= 6; ++i) {
    Answer(true);
    game.RunFor(kSettle);
    EXPECT_NEAR(Meter(), 15.0f * i, 1e-3f) << "after sweet line " << i;
  }
  EXPECT_FALSE(Controller().gameFinish) << "90 points";
  Answer(true);
  EXPECT_TRUE(Controller().gameFinish) << "105 is aimed at: won at once";
  EXPECT_LT(Meter(), 92.0f) << "the meter has barely started its last glide";
  EXPECT_FALSE(Mission().isStart);
  EXPECT_FALSE(Hud("Choice")->ActiveSelf());
  EXPECT_TRUE(game.Find("WinHearts")->GetComponent<ParticleSystem>()->IsPlaying());
  ASSERT_TRUE(game.RunUntil([&] { return Controller().win; }, 1.0)) << "the win sequence";
  game.RunFor(kSettle);
  EXPECT_GE(Meter(), 100.0f);
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoLove), 2);
}

TEST_F(LoveGameTest, ASweetLineThenARudeOneLosesWhenTheMeterLandsAtZero) {
  Play();
  Answer(true);
  game.RunFor(kSettle);
  const double answeredAt = game.engine.time.time;
  Answer(false);  // 15 - 35 = -20
  game.RunFor(0.4);
  EXPECT_FALSE(Controller().gameFinish) << "the meter is still gliding";
  ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 0.3));
  EXPECT_NEAR(game.engine.time.time - answeredAt, 0.5, 3 * kFrame) << "when the glide lands";
  EXPECT_FALSE(Controller().win);
  game.RunFrames(1);  // the screen shows the meter of the frame before
  EXPECT_FLOAT_EQ(Meter(), 0.0f) << "held at 0, not -20";
  EXPECT_TRUE(Hud("Flash")->ActiveSelf());
  EXPECT_FALSE(Hud("Choice")->ActiveSelf());
  EXPECT_EQ(Hud("LoveBar/HeartHolder/Heart")->GetComponent<Image>()->sprite, "heart_broken");
  EXPECT_FLOAT_EQ(Heart().speed, 0.0f);
  AnimationController& partner = *game.Find("Partner")->GetComponent<AnimationController>();
  game.RunFrames(1);
  EXPECT_EQ(partner.CurrentState(), "Burp");
  EXPECT_FLOAT_EQ(partner.speed, 1.5f);
}

TEST_F(LoveGameTest, ARudeLineAtFortyFiveLeavesTenAndThePlayGoesOn) {
  Play();
  for (int i = 0; i < 3; ++i) {
    Answer(true);
    game.RunFor(kSettle);
  }
  Answer(false);
  game.RunFor(kSettle);
  EXPECT_NEAR(Meter(), 10.0f, 1e-3f);
  EXPECT_FALSE(Controller().gameFinish);
  EXPECT_TRUE(Hud("Choice")->ActiveSelf());
}

// The second answer aims 15 above where the meter has got to (a quarter of the way), not above the first
// answer's aim; each glide lands on its own aim and the later one lands last.
TEST_F(LoveGameTest, AQuickSecondAnswerBuildsOnWhereTheMeterHasGot) {
  Play();
  Answer(true);
  game.RunFor(0.25 - 2 * kFrame);
  const float reached = Meter();
  EXPECT_GT(reached, 5.0f);
  EXPECT_LT(reached, 10.0f);
  Answer(true);
  game.RunFor(kSettle);
  // The screen shows the meter of the frame before, and the click lands with the release, a frame after the
  // press: the aim is a frame's share or two above what was read.
  EXPECT_NEAR(Meter(), reached + 15.0f, 1.5f) << "not 30";
}

// Rude lines before any sweet one keep the meter at 0 and cannot lose, however many there are; the pools
// of lines (three each here) run dry again and again and are dealt anew, never onto an empty button and
// never repeating the line just shown.
TEST_F(LoveGameTest, RudeLinesAtZeroNeverLoseAndThePoolsAreDealtAgainWhenEmpty) {
  Play(2, Lines("sweet", 3), Lines("rude", 3));
  std::vector<std::string> rude, sweet;
  for (int q = 0; q < 120; ++q) {
    const int r = IsSweet(0) ? 1 : 0;
    rude.push_back(Line(r));
    sweet.push_back(Line(1 - r));
    ASSERT_FALSE(rude.back().empty()) << "question " << q;
    ASSERT_FALSE(sweet.back().empty()) << "question " << q;
    game.TapUi(*Button(r));
    if (q % 4 == 0) game.RunFor(kSettle);  // most answers come before the meter lands
  }
  game.RunFor(kSettle);
  EXPECT_FALSE(Controller().gameFinish) << "no sweet line yet: nothing can be lost";
  EXPECT_FLOAT_EQ(Meter(), 0.0f);
  EXPECT_EQ(std::set<std::string>(rude.begin(), rude.begin() + 3).size(), 3u) << "no line twice while the pool lasts";
  EXPECT_EQ(std::set<std::string>(sweet.begin(), sweet.begin() + 3).size(), 3u);
  for (size_t q = 1; q < rude.size(); ++q) {
    EXPECT_NE(rude[q], rude[q - 1]) << "question " << q;
    EXPECT_NE(sweet[q], sweet[q - 1]) << "question " << q;
  }
  EXPECT_EQ(std::set<std::string>(rude.begin(), rude.end()).size(), 3u) << "only the scene's lines";
  Answer(true);
  game.RunFor(kSettle);
  EXPECT_NEAR(Meter(), 15.0f, 1e-3f) << "the mission still plays";
}

TEST_F(LoveGameTest, AnEmptyListOfLinesShowsAStockLineAndSaysSo) {
  Play(2, {}, Lines("rude", 2));
  EXPECT_FALSE(Line(0).empty());
  EXPECT_FALSE(Line(1).empty());
  EXPECT_TRUE(game.log.Contains("the scene sets no sweet lines"));
  Answer(true);
  game.RunFor(kSettle);
  EXPECT_NEAR(Meter(), 15.0f, 1e-3f);
}

// A new player's first question shows the overlay, both icons and the sweet line on the first button; the
// first answer hides the overlay. A stage left at 1 (the overlay up when the play was cut short) starts
// over; a finished tutorial shows nothing and the sweet line takes either side.
TEST(LoveGameTutorialTest, TheTutorialShowsOnTheFirstQuestionOfAPlayThatHasNotWonIt) {
  struct Case {
    int stage;  // -1: a new player
    bool overlay;
  };
  for (const Case c : {Case{-1, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    LovePlay play;
    play.Play(c.stage);
    TestGame& game = play.game;
    EXPECT_EQ(play.Hud("TutoLove")->ActiveSelf(), c.overlay);
    if (c.overlay) {
      EXPECT_TRUE(play.IsSweet(0)) << "the sweet line on the first button";
      EXPECT_TRUE(play.IconShown(0) && play.IconShown(1));
      EXPECT_EQ(game.save.GetInt(save_keys::kTutoLove), 1);
    }
    play.Answer(false);  // at 0 a rude line costs nothing
    EXPECT_FALSE(play.Hud("TutoLove")->ActiveSelf()) << "hidden by the first answer";
    EXPECT_EQ(game.save.GetInt(save_keys::kTutoLove), c.overlay ? 1 : 2) << "done only once won";
    std::set<int> sides;
    for (int q = 0; q < 10; ++q) {
      sides.insert(play.IsSweet(0) ? 0 : 1);
      play.Answer(false);
    }
    EXPECT_EQ(sides.size(), 2u) << "later questions put the sweet line on either button";
    game.RunFor(kSettle);  // the rude glides land at 0 before the courting starts
    for (int q = 0; q < 7; ++q) {
      play.Answer(true);
      game.RunFor(kSettle);
    }
    EXPECT_TRUE(play.Controller().win);
    EXPECT_EQ(game.save.GetInt(save_keys::kTutoLove), 2) << "done, stored by the win";
  }
}

// A player who never answers is never asked to: the partner waits for ever, so RESTART is the way on while
// the questions run; it leaves with the win or the broken heart, whose screen has its own way on.
TEST(LoveGameRestartTest, RestartShowsWhileCourtingAndRetriesTheDay) {
  struct Case {
    bool sweet;  // answers after the first sweet one: sweet ones win, a rude one breaks the heart
    bool won;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    LovePlay play;
    play.Play();
    TestGame& game = play.game;
    game.RunFor(10.0);
    EXPECT_TRUE(play.Hud("Restart")->ActiveSelf()) << "shown while the partner waits";
    play.Answer(true);
    game.RunFor(kSettle);
    for (int i = 0; i < 6 && !play.Controller().gameFinish; ++i) {
      play.Answer(c.sweet);
      game.RunFor(kSettle);
    }
    ASSERT_TRUE(play.Controller().gameFinish);
    EXPECT_EQ(play.Controller().win, c.won);
    EXPECT_FALSE(play.Hud("Restart")->ActiveSelf());
    EXPECT_EQ(play.Hud("Flash/Text")->GetComponent<Text>()->text, "HEARTBROKEN!");
    EXPECT_EQ(play.Hud("Flash")->ActiveSelf(), !c.won) << "the loss is said";
  }
  LovePlay play;
  play.Play();
  play.game.TapUi(*play.Hud("Restart"));
  EXPECT_EQ(play.game.save.GetInt(save_keys::kRetry), 1) << "the same day again";
  EXPECT_EQ(play.game.save.GetInt(save_keys::kFailRetry), 1);
}

// The heart beats at a rate of aim / 100 and each beat gives a heavy pulse while the mission runs.
TEST_F(LoveGameTest, TheHeartBeatsFasterAsTheMeterFillsAndPulsesOnlyWhileCourting) {
  Play();
  EXPECT_FLOAT_EQ(Heart().speed, 0.0f) << "resting at the start";
  game.RunFor(2.0);
  EXPECT_EQ(HeavyPulses(), 0);
  for (int i = 0; i < 4; ++i) {
    Answer(true);
    game.RunFor(kSettle);
  }
  EXPECT_FLOAT_EQ(Heart().speed, 0.6f);
  const int answered = HeavyPulses();  // one per sweet answer, and the beats so far
  game.RunFor(3.0);
  EXPECT_GE(HeavyPulses() - answered, 2) << "a beat every second at 0.6";
  EXPECT_LE(HeavyPulses() - answered, 4);
  for (int i = 0; i < 3; ++i) {
    Answer(true);
    game.RunFor(kSettle);
  }
  const int won = HeavyPulses();
  game.RunFor(3.0);
  EXPECT_EQ(HeavyPulses(), won) << "no beats are felt once the mission is over";
}

}  // namespace
}  // namespace sg
