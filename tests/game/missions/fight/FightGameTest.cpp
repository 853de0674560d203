// The fight mission played through taps on the crow's target, on a small fixture with the mission's own
// prefabs (FightHud, FightWorld as two variants and the spare): who falls on which blow or tap, the
// recovery after each blow (and how it shrinks after quiet spells), the praise, and the tutorial's hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/fight/FightGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Ref;

constexpr double kFrame = TestGame::kFrame;

json FightComponent(float crow, float seagull) {
  const std::string hud = "Canvas/FightHud/";
  return Comp("FightGame",
              {{"Explosion", Ref("Games/FightGame/Variant0/Explosion")},
               {"Game", Ref("Games/FightGame")},
               {"Player", Ref("SeagullModel")},
               {"CrowHealth", {{"ref", hud + "HealthPanel/CrowBar/Fill"}, {"component", "Image"}}},
               {"PlayerHealth", {{"ref", hud + "HealthPanel/PlayerBar/Fill"}, {"component", "Image"}}},
               {"Flash", Ref(hud + "Flash")},
               {"crowHealth", crow},
               {"playerHealth", seagull},
               {"Tuto", {Ref(hud + "TutoFight")}}},
              false);
}

json Variant(const std::string& name, Vec3 position) {
  return {
      {"prefab", "FightWorld"}, {"name", name}, {"active", false}, {"position", {position.x, position.y, position.z}}};
}

class FightPlay {
 public:
  explicit FightPlay(uint64_t seed = 1) : game(seed) {}

  // A returning player on day 14 with the tutorial at `stage` (-1: a new player) and the day's variant `kind`.
  void Play(float crow, float seagull, int stage = 3, int kind = 0) {
    if (stage >= 0) ReturningPlayer(game, 14, save_keys::kTutoFight, stage);
    game.save.SetInt(save_keys::VariantCounter(0, "FightGame"), kind);
    crow_ = crow;
    seagull_ = seagull;
    CameraMission fight{
        "FightGame",
        FightComponent(crow, seagull),
        "FightHud",
        {Variant("Variant0", {0, 0, 0}), Variant("Variant1", {10, 0, 0}), Variant("Spare", {20, 0, 0})}};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(fight)), "");
    LaunchMission(game);
    startedAt_ = game.engine.time.time - kFrame;  // the recovery counts down from the start press's frame
  }

  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("FightHud/" + path); }
  SceneObject* Target(int kind = 0) {
    return game.Find("Games")->FindByPath("FightGame/Variant" + std::to_string(kind) + "/Crow/Target");
  }
  float CrowLeft() { return Hud("HealthPanel/CrowBar/Fill")->GetComponent<Image>()->fillAmount * crow_; }
  // Blows taken so far: each gives a light pulse, and nothing else does.
  int Blows() {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), HapticPulse::Light));
  }
  float SeagullBar() { return Hud("HealthPanel/PlayerBar/Fill")->GetComponent<Image>()->fillAmount; }
  // The recovery the rule gives now: 0.5 s a blow taken, less the time played.
  double Recovery() { return 0.5 * Blows() - (game.engine.time.time - startedAt_); }
  // Taps the target where the screen shows it; true when the tap counted (the crow lost health).
  bool TapTarget(int kind = 0) {
    const Vec3 screen = Camera::Main(game.engine)->WorldToScreenPoint(Target(kind)->transform.Position());
    const float before = CrowLeft();
    game.Tap({screen.x, screen.y});
    return CrowLeft() < before;
  }

  TestGame game;

 private:
  float crow_ = 0.0f;
  float seagull_ = 0.0f;
  double startedAt_ = 0.0;
};

// Taps only when the rule lets them count, until the crow falls.
int CountedTapsToWin(FightPlay& play, int kind) {
  int counted = 0;
  for (int frame = 0; frame < 60 * 60 && !play.Controller().gameFinish; ++frame) {
    if (play.Recovery() < -3 * kFrame)
      counted += play.TapTarget(kind);
    else
      play.game.RunFrames(1);
  }
  return counted;
}

TEST(FightGameEndTest, TheCrowFallsOnTheCountedTapThatEmptiesItsHealthOnEitherVariant) {
  struct Case {
    float crowHealth;
    int taps;  // ceil(C / 5)
    int kind;
  };
  for (const Case c : {Case{5, 1, 0}, Case{12, 3, 0}, Case{15, 3, 1}, Case{40, 8, 1}}) {
    SCOPED_TRACE("crow health " + std::to_string(c.crowHealth) + ", variant " + std::to_string(c.kind));
    FightPlay play;
    play.Play(c.crowHealth, 1000.0f, 3, c.kind);
    EXPECT_TRUE(play.Target(c.kind)->ActiveSelf()) << "shown by the start";
    EXPECT_EQ(CountedTapsToWin(play, c.kind), c.taps);
    ASSERT_TRUE(play.Controller().gameFinish);
    EXPECT_FALSE(play.Target(c.kind)->ActiveSelf()) << "hidden at the end";
    EXPECT_FALSE(play.Hud("HealthPanel/CrowBar")->ActiveSelf());
    EXPECT_TRUE(
        play.game.Find("Games")->FindByPath("FightGame/Variant" + std::to_string(c.kind) + "/FightPos/Victory"));
    const int blows = play.Blows();
    play.game.RunFor(2.0);
    EXPECT_EQ(play.Blows(), blows) << "the crow strikes no more";
    EXPECT_TRUE(play.Controller().win);
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoFight), 3);
  }
}

TEST(FightGameEndTest, TheSeagullFallsOnTheBlowThatEmptiesItsHealth) {
  for (const auto& [health, blows] : {std::pair{12.0f, 3}, std::pair{10.0f, 2}}) {
    SCOPED_TRACE("seagull health " + std::to_string(health));
    FightPlay play;
    play.Play(100.0f, health);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Blows() == blows - 1; }, 3.0));
    EXPECT_FALSE(play.Controller().gameFinish);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 1.1)) << "the next blow";
    play.game.RunFrames(1);  // the bar shows the health of the frame before
    EXPECT_EQ(play.Blows(), blows);
    EXPECT_NEAR(play.SeagullBar(), (health - FightGame::kDamage * blows) / health, 1e-4f);
    EXPECT_FALSE(play.Controller().win);
    EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
    EXPECT_FALSE(play.Hud("HealthPanel/PlayerBar")->ActiveSelf());
    EXPECT_FALSE(play.Target()->ActiveSelf());
    play.game.RunFor(1.0);
    EXPECT_EQ(play.game.Find("SeagullModel")->GetComponent<AnimationController>()->CurrentState(), "Death");
    EXPECT_EQ(play.Blows(), blows) << "the duel is over";
  }
}

// A tap counts when the blows so far have not outpaced the time played by 0.5 s each: right after a blow it
// may be ignored, 0.5 s later it counts, and after a quiet spell even a tap right after a blow counts.
// NOTE: blows come every 0.65 s on average and add 0.5 s each, so the recovery fades within the first
// seconds of a duel; only early fast blows make taps wait. Several seeds give both.
TEST(FightGameRecoveryTest, TapsCountExactlyWhenTheRecoveryIsOver) {
  int counted = 0, ignored = 0, mismatched = 0, soonAfterABlow = 0;
  for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    FightPlay play(seed);
    play.Play(100000.0f, 100000.0f);
    int lastBlows = 0;
    double lastBlowAt = -1.0;
    for (int i = 0; i < 80; ++i) {
      const double recovery = play.Recovery();
      const bool hit = play.TapTarget();
      if (play.Blows() != lastBlows) {
        lastBlows = play.Blows();
        lastBlowAt = play.game.engine.time.time;
      }
      play.game.RunFrames(1);
      if (std::abs(recovery) < 3 * kFrame) continue;  // too near the line to call
      mismatched += hit != (recovery <= 0.0);
      counted += hit;
      ignored += !hit;
      soonAfterABlow += hit && lastBlowAt >= 0.0 && play.game.engine.time.time - lastBlowAt < 0.3;
    }
  }
  EXPECT_EQ(mismatched, 0);
  EXPECT_GT(ignored, 0) << "taps in a recovery";
  EXPECT_GT(counted, 200);
  EXPECT_GT(soonAfterABlow, 0) << "the recovery shrinks or vanishes after quiet spells";
}

TEST(FightGameRecoveryTest, AboutThreeCountedTapsInTenArePraised) {
  FightPlay play;
  play.Play(100000.0f, 100000.0f);
  int counted = 0;
  for (int i = 0; i < 400; ++i) counted += play.TapTarget();
  ASSERT_GT(counted, 300);
  const double praised = static_cast<double>(PraiseCount(play.game)) / counted;
  EXPECT_GT(praised, 0.22);
  EXPECT_LT(praised, 0.38);
}

// The hand comes 0.1 s after the start of a play that has not won the tutorial and stays, through the blows,
// until the first counted tap; a finished tutorial shows none.
TEST(FightGameTutorialTest, TheHandShowsFromJustAfterTheStartUntilTheFirstCountedTap) {
  struct Case {
    int stage;  // -1: a new player
    bool hand;
  };
  for (const Case c : {Case{-1, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    FightPlay play;
    play.Play(50.0f, 1000.0f, c.stage);
    EXPECT_FALSE(play.Hud("TutoFight")->ActiveSelf()) << "not at once";
    play.game.RunFor(0.1 + 2 * kFrame);
    EXPECT_EQ(play.Hud("TutoFight")->ActiveSelf(), c.hand);
    play.game.RunFor(1.5);
    EXPECT_EQ(play.Hud("TutoFight")->ActiveSelf(), c.hand) << "blows do not hide it";
    while (!play.TapTarget()) {}
    EXPECT_FALSE(play.Hud("TutoFight")->ActiveSelf());
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoFight), c.hand ? 2 : 3) << "done only once won";
  }
}

}  // namespace
}  // namespace sg
