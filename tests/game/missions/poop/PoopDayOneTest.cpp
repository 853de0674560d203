// Day one can always be won, played through input on the small square: whichever way the seagull stops (a
// tap at the prompt, a late tap, no tap at all, a landing on a roof), the hover it drops from is within
// reach of the target, so even a player who never steers hits it with the day's steering help, at once or
// on the retry; each prompt goes when its moment ends; and the preview says the goal clear of the face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"
#include "game/game_flow/GameController.h"
#include "game/missions/poop/PoopGame.h"
#include "game/seagull/JoystickPlayerExample.h"
#include "game/seagull/SeagullCharacter.h"
#include "game/seagull/TargetPointer.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// A new player's first play on the square, with the helpers to read it.
struct DayOne {
  explicit DayOne(json extraObjects = json::array()) {
    MissionLayout layout;
    layout.people = SquarePeople();
    layout.extraObjects = std::move(extraObjects);
    EXPECT_EQ(game.LoadInline(MissionScene(layout)), "");
    game.RunFrames(2);
    game.Tap(StartButtonPoint());
  }
  PoopGame& Mission() { return *GameController::Of(game.engine)->GetComponent<PoopGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject& Seagull() { return *game.Find("SeagullModel"); }
  bool Standing() { return Seagull().GetComponent<SeagullCharacter>()->stand; }
  bool Shown(const char* name) { return game.Find(name) != nullptr; }
  // What the HUD's edge arrow points at.
  SceneObject* Pointed() { return game.Find("TargetPointer")->GetComponent<TargetPointer>()->Target.Get(); }
  float ReachOfHover() {
    const Vec3 d = Seagull().transform.Position() - Mission().Target->transform.Position();
    return std::hypot(d.x, d.z);
  }
  bool FacesTarget() {
    Vec3 to = Mission().Target->transform.Position() - Seagull().transform.Position();
    Vec3 forward = Seagull().transform.Forward();
    to.y = forward.y = 0.0f;
    return glm::dot(glm::normalize(forward), glm::normalize(to)) > 0.99f;
  }
  // Pushes the poop out, keeps off the joystick, and waits for the splash's verdict.
  bool DropWithoutSteering() {
    if (!game.RunUntil([&] { return Mission().readyToPoop; }, 5.0) || !PushUntilReleased(game, 10.0)) return false;
    return game.RunUntil([&] { return Controller().gameFinish; }, 15.0);
  }

  TestGame game;
};

TEST(PoopDayOneTest, EveryStopGivesAHoverFromWhichTheHelpAloneHits) {
  struct Case {
    const char* what;
    double tapAfter;  // seconds after the prompt comes up; negative: never tapped
  };
  const Case cases[] = {{"a tap at the prompt", 0.0}, {"a late tap", 5.0}, {"no tap: it sinks", -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayOne play;
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Shown("StopTap"); }, 15.0));
    EXPECT_EQ(play.Pointed(), play.Mission().Target.Get()) << "the edge arrow points at the target in flight";
    if (c.tapAfter >= 0.0) {
      play.game.RunFor(c.tapAfter);
      EXPECT_TRUE(play.Shown("StopTap")) << "still up: the tap still counts";
      play.game.Tap(OpenSky());
      EXPECT_TRUE(play.Standing()) << "the tap under the prompt counted";
    } else {
      ASSERT_TRUE(play.game.RunUntil([&] { return play.Standing(); }, 40.0));
      EXPECT_LT(play.Seagull().transform.Position().y, SeagullCharacter::kForcePoopHeight) << "it sank";
    }
    play.game.RunFrames(1);
    EXPECT_FALSE(play.Shown("StopTap")) << "the prompt goes with the stop";
    ASSERT_TRUE(play.game.RunUntil([&] { return play.Mission().readyToPoop; }, 5.0));
    EXPECT_LE(play.ReachOfHover(), PoopGame::kHelpedReach + 1e-3f) << "hovering within reach";
    EXPECT_TRUE(play.FacesTarget()) << "and turned to the target";
    ASSERT_TRUE(play.DropWithoutSteering());
    EXPECT_TRUE(play.Controller().win) << "the help alone hit the target";
    EXPECT_FALSE(play.Shown("Joystick")) << "the stick goes when steering ends";
    EXPECT_FALSE(play.Shown("Mot")) << "and so does the release message";
    EXPECT_EQ(play.Pointed(), nullptr) << "and the edge arrow";
  }
}

// A lost day retried in place where the seagull landed on a roof instead of stopping: the retry puts it
// back in the air within reach, and the fall from there hits.
TEST(PoopDayOneTest, ARetryAfterALandingHoversAgainWithinReachAndHits) {
  DayOne play(json::array({Obj("Roof", {0, 5, 8}, {Comp("BoxCollider", {{"size", {8, 10, 4}}})})}));
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 30.0)) << "landed on the roof";
  EXPECT_FALSE(play.Controller().win);
  EXPECT_FALSE(play.Standing());
  play.game.RunFrames(1);
  EXPECT_FALSE(play.Shown("StopTap")) << "no prompt once it has landed";
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Shown("Fail"); }, 3.0));
  play.game.Tap({540, 760});  // the retry button
  ASSERT_TRUE(play.game.RunUntil([&] { return play.game.log.Contains("Retry"); }, 2.0));
  EXPECT_TRUE(play.Standing()) << "hovering again";
  EXPECT_LE(play.ReachOfHover(), PoopGame::kHelpedReach + 1e-3f);
  EXPECT_GE(play.Seagull().transform.Position().y, PoopGame::kLandedHoverHeight);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 15.0));
  EXPECT_TRUE(play.Controller().win);
}

// A late tap, the first fall thrown away on purpose, and the retry from the same hover left to the help.
// Every fall starts with the speed lines as the first one did.
TEST(PoopDayOneTest, ARetryAfterALateStopHitsAndStartsFromTheSameLook) {
  DayOne play(json::array({Obj("MissSpot", {-14, 0, 20})}));
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Shown("StopTap"); }, 15.0));
  play.game.RunFor(6.0);
  play.game.Tap(OpenSky());
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Mission().readyToPoop; }, 5.0));
  ASSERT_TRUE(PushUntilReleased(play.game, 10.0));
  ParticleSystem* speedLines = nullptr;
  ASSERT_TRUE(play.game.RunUntil(
      [&] {
        SceneObject* o = play.game.Find("SpeedLines");
        speedLines = o ? o->GetComponent<ParticleSystem>() : nullptr;
        return play.Mission().FallPoop->Parent() == nullptr && speedLines;
      },
      3.0));
  const float firstSpeed = speedLines->startSpeed, firstRate = speedLines->emissionRate;
  SteerToward(play.game, *play.game.Find("MissSpot"), 10.0);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 10.0));
  ASSERT_FALSE(play.Controller().win) << "thrown away";
  EXPECT_GT(speedLines->startSpeed, firstSpeed) << "the lines built up during the fall";
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Shown("Fail"); }, 3.0));
  EXPECT_FALSE(play.Shown("Joystick")) << "no stick over the fail screen";
  play.game.Tap({540, 760});
  ASSERT_TRUE(play.game.RunUntil([&] { return play.game.log.Contains("Retry"); }, 2.0));
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Mission().FallPoop->Parent() == nullptr; }, 3.0));
  EXPECT_NEAR(speedLines->startSpeed, firstSpeed, 1.5f) << "the retried fall starts from the first look";
  EXPECT_NEAR(speedLines->emissionRate, firstRate, 1.5f);
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, 15.0));
  EXPECT_TRUE(play.Controller().win) << "the retry from the same hover hit with the help alone";
}

// The target preview says the goal, and neither it nor the start's rating covers the target's face or the
// red arrow over its head (its head and its shaft, as the camera draws them while it bobs).
TEST(PoopDayOneTest, ThePreviewSaysTheGoalClearOfTheTargetsFaceAndItsArrow) {
  DayOne play;
  int looked = 0, arrowSeen = 0;
  std::vector<std::string> covered;
  ASSERT_TRUE(play.game.RunUntil(
      [&] {
        const Camera* camera = Camera::Showing(play.game.engine);
        const CanvasMapping mapping = CanvasMapping::ForScreen(play.game.engine.screenSize);
        auto canvasPoint = [&](Vec3 world) { return mapping.ToCanvas(Vec2(camera->WorldToScreenPoint(world))); };
        std::vector<std::pair<std::string, Vec2>> marks{
            {"face", canvasPoint(play.Mission().Target->transform.Position() + Vec3(0.0f, 1.54f, 0.0f))}};
        if (SceneObject* arrow = play.game.Find("Arrow(Clone)")) {
          ++arrowSeen;
          for (const char* part : {"Pointer/Head", "Pointer/Shaft"})
            if (SceneObject* piece = arrow->FindByPath(part))
              marks.push_back({part, canvasPoint(piece->transform.Position())});
        }
        for (const char* popup : {"TutoStart", "Mot"}) {
          SceneObject* shown = play.game.Find(popup);
          UiPlacement placement;
          if (!shown || !UiRect::Place(*shown, placement)) continue;
          ++looked;
          for (const auto& [what, at] : marks)
            if (placement.Bounds().Contains(at)) covered.push_back(std::string(popup) + " over the " + what);
        }
        return play.Mission().init;
      },
      6.0));
  EXPECT_GT(looked, 100) << "the goal and the rating were up for a good part of the preview";
  EXPECT_GT(arrowSeen, 100) << "the arrow stood over the target through the preview";
  EXPECT_TRUE(covered.empty()) << covered.size() << " times, first: " << covered.front();
}

}  // namespace
}  // namespace sg
