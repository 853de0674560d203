// The drink mission played through a held finger on a small fixture holding the mission's own world and
// HUD prefabs. The seagull is put where a test needs it: out of the person's reach, or on the person's
// own spot, where the view covers it whichever way the person looks (held there, as on the counter). How fast the bar
// fills, the win and what holding does after it, the catch and its timing, the text above the person, the tutorial, and
// the person's look-around when the person is taken away mid-play.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/drink/DrinkGame.h"
#include "game/people/DrinkSight.h"
#include "game/people/PeopleScript.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;

constexpr float kTotal = 3.0f;
const Vec2 kScreenMiddle{540, 960};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color kRed{1.0f, 0.15f, 0.15f, 1.0f};
const std::string kWorld = "Games/DrinkGame/Variant0/DrinkWorld/";

class DrinkPlay {
 public:
  explicit DrinkPlay(uint64_t seed = 1) : game(seed) {}

  // A returning player on day 11 with the tutorial at `stage`; pressed start.
  void Play(int stage = 2) {
    ReturningPlayer(game, 11, save_keys::kTutoDrink, stage);
    json variant = Hidden(Obj("Variant0", Vec3(0.0f), json::array(), {{{"prefab", "DrinkWorld"}}}));
    CameraMission drink{"DrinkGame", nullptr, "DrinkHud", {variant, Hidden(Obj("NeverDrawn"))}};
    drink.seagullComponents = {Comp("DrinkGame",
                                    {{"Flash", Ref("Canvas/DrinkHud/Flash")},
                                     {"DrinkBarre", Ref("Canvas/DrinkHud/DrinkBarre")},
                                     {"PeopleBar", Ref(kWorld + "PeopleBar")},
                                     {"Cage", Ref(kWorld + "Cage")},
                                     {"totalPoint", kTotal},
                                     {"Tuto", {Ref("Canvas/DrinkHud/TutoDrink")}},
                                     {"Restart", Ref("Canvas/DrinkHud/Restart")}},
                                    false)};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(drink)), "");
    LaunchMission(game);
  }
  // Puts the seagull on the counter out of the person's reach, or on the person's own spot.
  void OutOfReach() { Place(game.Find("Drink")->transform.Position() + Vec3(-6.0f, 0.0f, 0.0f)); }
  void InView() {
    const Vec3 spot = Person().transform.Position();
    Place({spot.x, game.Find("Drink")->transform.Position().y, spot.z});
  }
  // NOTE: held in place, as the counter would hold it: the person's spot has no counter under it.
  void Place(Vec3 p) {
    Seagull().GetComponent<RigidBody>()->isKinematic = true;
    Seagull().transform.SetPosition(p);
    game.RunFrames(2);
  }

  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  SceneObject& Person() { return *game.Find("PeopleBar"); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("DrinkHud/" + path); }
  float Fill() { return Hud("DrinkBarre/Fill")->GetComponent<Image>()->fillAmount; }
  const TextMesh& Text() { return *game.Find("PeopleBarText")->GetComponent<TextMesh>(); }
  bool Sipping() { return game.Find("Drink")->Child(0)->ActiveSelf(); }

  TestGame game;
};

// Each frame held adds 0.014 and each physics step held adds 0.014 more; the bar shows it at every step.
TEST(DrinkGameTest, TheBarFillsByFrameAndByPhysicsStepAndAFullBarWins) {
  DrinkPlay play;
  play.Play();
  play.OutOfReach();
  EXPECT_TRUE(play.Hud("DrinkBarre")->ActiveSelf());
  play.game.PointerDown(kScreenMiddle);
  play.game.RunFor(1.0 - TestGame::kFrame);
  // 60 frames and 50 steps of 0.02 s; the fill was last written in a step, before the frame's sip.
  EXPECT_NEAR(play.Fill() * kTotal, (60 + 50) * DrinkGame::kSip, 2 * DrinkGame::kSip);
  EXPECT_TRUE(play.Sipping());
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 2.0));
  EXPECT_TRUE(play.Controller().win);
  EXPECT_EQ(play.Fill(), 1.0f);
  EXPECT_FALSE(play.Hud("DrinkBarre")->ActiveSelf());
  play.game.RunFor(1.0);
  EXPECT_FALSE(play.Sipping()) << "held after the win, nothing is drunk";
  EXPECT_EQ(play.Fill(), 1.0f);
  EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoDrink), 2);
}

// Nothing ends a play in which the finger stays up, so RESTART shows while drinking is possible. The finger
// on it is held on the screen too, but a hold that begins there does not drink: giving up in view of the
// person is not a catch. A catch takes the button away (its fail screen has the retry).
TEST(DrinkGameTest, AHoldOnRestartDrinksNothingAndRetriesTheDay) {
  DrinkPlay play;
  play.Play();
  play.InView();
  SceneObject& restart = *play.Hud("Restart");
  EXPECT_TRUE(restart.ActiveSelf());
  Vec2 onRestart;
  ASSERT_TRUE(UiRect::ScreenCentre(restart, onRestart));
  play.game.PointerDown(onRestart);
  play.game.RunFor(1.0);
  EXPECT_EQ(play.Fill(), 0.0f);
  EXPECT_FALSE(play.Sipping());
  EXPECT_FALSE(play.Hud("Flash")->ActiveSelf()) << "not caught";
  play.game.PointerUp();
  play.game.RunFrames(2);
  EXPECT_EQ(play.game.save.GetInt(save_keys::kRetry), 1) << "the same day again";
  EXPECT_FALSE(play.Controller().gameFinish);

  DrinkPlay caught;
  caught.Play();
  caught.InView();
  caught.game.PointerDown(kScreenMiddle);
  caught.game.RunFrames(3);
  EXPECT_TRUE(caught.Hud("Flash")->ActiveSelf());
  EXPECT_FALSE(caught.Hud("Restart")->ActiveSelf());
}

// In view with the finger up the seagull is safe for good, under a yellow "!"; drinking there is caught
// at the next physics step, and the loss is reported 2.3 s later under the cage.
TEST(DrinkGameTest, DrinkingInViewIsCaughtAndOnlyThat) {
  DrinkPlay play;
  play.Play();
  play.InView();
  play.game.RunFor(5.0);
  EXPECT_EQ(play.Text().text, "!");
  EXPECT_EQ(play.Text().color, kYellow);
  EXPECT_FALSE(play.Controller().gameFinish);
  play.game.PointerDown(kScreenMiddle);
  play.game.RunFrames(1);
  const double caught = play.game.engine.time.time;
  EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
  EXPECT_FALSE(play.Hud("DrinkBarre")->ActiveSelf());
  EXPECT_TRUE(play.Person().GetComponent<PeopleScript>()->isCatch);
  EXPECT_EQ(play.Text().text, "!");
  EXPECT_EQ(play.Text().color, kRed);
  const SceneObject* view = play.Person().FindByPath("View/RedView");
  EXPECT_FALSE(view->GetComponent<MeshRenderer>()->Enabled()) << "the view's mesh is hidden";
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_NEAR(play.game.engine.time.time - caught, 2.3, 0.05);
  EXPECT_FALSE(play.Controller().win);
  const SceneObject* cage = play.game.Find("Cage(Clone)");
  ASSERT_NE(cage, nullptr);
  EXPECT_TRUE(cage->Child(2)->ActiveSelf());
  EXPECT_TRUE(VecNear(cage->transform.Position(), play.Person().transform.Position() + Vec3(0, 1, 0), 0.01f));
  EXPECT_TRUE(play.Sipping()) << "the caught seagull keeps its straw in";
}

// A player told that "?" means the person is about to look: from the seagull's own spot by the glass, the
// finger held while the text is empty, let go a slow reaction (0.8 s) after a "?" or "!" shows and pressed
// again as late after it clears. Every turn that brings the view onto the seagull, the random ones too, is
// cued long enough before it that such a player is never caught, and wins.
TEST(DrinkGameTest, APlayerWhoLetsGoOnTheQuestionMarkIsNeverCaught) {
  constexpr double kReaction = 0.8;
  for (uint64_t seed = 1; seed <= 24; ++seed) {  // the first random turn crosses the seagull in a few
    SCOPED_TRACE("seed " + std::to_string(seed));
    DrinkPlay play(seed);
    play.Play();
    bool held = false;
    double changed = play.game.engine.time.time;  // when the text last went empty or not
    bool warned = false;
    for (int frame = 0; frame < 60 * 60 && !play.Controller().gameFinish; ++frame) {
      const bool sign = !play.Text().text.empty();
      if (sign != warned) changed = play.game.engine.time.time;
      warned = sign;
      const bool ready = play.game.engine.time.time - changed >= kReaction;
      if (held && warned && ready)
        play.game.PointerUp(), held = false;
      else if (!held && !warned && ready)
        play.game.PointerDown(kScreenMiddle), held = true;
      else
        play.game.RunFrames(1);
      ASSERT_FALSE(play.Hud("Flash")->ActiveSelf()) << "caught at " << play.game.engine.time.time << " s";
    }
    EXPECT_TRUE(play.Controller().gameFinish && play.Controller().win);
  }
}

// Watched with the finger up from the seagull's spot: every time the view comes onto the seagull (the
// yellow "!"), a "?" showed before it, at least the cue's lead earlier, and stayed until then. The person
// starts facing away; in about one play in five the first random turn sweeps over the seagull, and
// after the first look the person turns away from it only, so the first ten seconds of many plays are
// watched.
TEST(DrinkGameTest, NoTurnReachesTheSeagullUncued) {
  constexpr int kPlays = 40;
  int looks = 0;
  for (uint64_t seed = 1; seed <= kPlays; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    DrinkPlay play(seed);
    play.Play();
    std::string last = play.Text().text;
    double cuedAt = -1.0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
      play.game.RunFrames(1);
      const std::string& now = play.Text().text;
      const double t = play.game.engine.time.time;
      if (now == "?" && last != "?") cuedAt = t;
      if (now == "!" && last != "!") {
        ++looks;
        EXPECT_EQ(last, "?") << "a look at " << t << " s with no cue";
        EXPECT_GE(t - cuedAt, DrinkSight::kCueLead) << "cued at " << cuedAt << " s, looked at " << t << " s";
      }
      last = now;
    }
  }
  EXPECT_GE(looks, kPlays) << "the person looked at the seagull in every play";
}

// Leaving the view clears the text; the look-around's cue then writes "?" on the empty text.
TEST(DrinkGameTest, TheTextClearsOnLeavingTheViewAndTheCueWritesAQuestionMark) {
  DrinkPlay play;
  play.Play();
  play.InView();
  EXPECT_EQ(play.Text().text, "!");
  play.OutOfReach();
  EXPECT_EQ(play.Text().text, "");
  EXPECT_TRUE(play.game.RunUntil([&] { return play.Text().text == "?"; }, 6.0)) << "the person's cue";
  EXPECT_EQ(play.Text().color, kWhite);
}

// The person's look-around runs as the mission's sequence: taking the person away ends it quietly, and
// the mission goes on to its win.
TEST(DrinkGameTest, TheLookAroundEndsWithItsPerson) {
  DrinkPlay play;
  play.Play();
  play.OutOfReach();
  play.game.RunFor(0.5);
  play.game.engine.Destroy(&play.Person());
  play.game.RunFor(8.0);
  EXPECT_NE(play.Text().text, "?") << "no cue from a person who is gone";
  play.game.PointerDown(kScreenMiddle);
  EXPECT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 3.0));
  EXPECT_TRUE(play.Controller().win);
}

TEST(DrinkGameTest, TheTutorialShowsForTwoSecondsOnAFirstPlayOnly) {
  for (const int stage : {0, 2}) {
    SCOPED_TRACE("TutoDrink " + std::to_string(stage));
    DrinkPlay play;
    play.Play(stage);
    play.game.RunFrames(1);
    EXPECT_EQ(play.Hud("TutoDrink")->ActiveSelf(), stage == 0);
    play.game.RunFor(2.1);
    EXPECT_FALSE(play.Hud("TutoDrink")->ActiveSelf());
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoDrink), stage == 0 ? 1 : 2);
  }
}

}  // namespace
}  // namespace sg
