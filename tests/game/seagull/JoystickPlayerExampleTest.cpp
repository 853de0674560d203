// The steered falling poop: the splash rules (who is soiled, who cheers, won or lost and when), the
// joystick's per-step steering and the steering help, the end of steering at "PoopDetect", and the rig's
// glide after the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Joystick.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/poop/PoopGame.h"
#include "game/seagull/JoystickPlayerExample.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// The name is also the key the tests look a person up by, in Cheering, Soiled and the lists of
// SplashDecidesTheDay, so it has to be unique within a layout.
struct NamedPerson {
  std::string name;
  PersonPlace layout;
};

// One falling-poop scene in short form, which FallScene turns into scene text. The tests fill it
// by position ({people, target, start, gravity, closeUpTrigger}), so a field inserted ahead of
// those would shift their values; ground and extra are set by name afterwards.
struct FallLayout {
  std::vector<NamedPerson> people;
  std::string target;  // PoopGame's and the poop's Target
  Vec3 start{0.0f, 6.0f, 0.0f};
  bool gravity = true;
  bool closeUpTrigger = true;  // "PoopDetect" over the square
  bool ground = false;         // a solid square under the people, its top at height 0, and the landing mark
  json extra = json::array();  // more objects
};

// Builds the base objects first and then adds what the layout asks for. The poop's JSON is edited
// by index, so the order of children and components that FallingPoop returns matters: child 1 is
// the rig, whose child 0 carries the lens, and component 1 takes the LandingMark field.
std::string FallScene(const FallLayout& layout) {
  json game = Comp("PoopGame");
  // An empty name leaves the field out altogether, so PoopGame runs without a target, as in the
  // glide test.
  if (!layout.target.empty()) game["fields"]["Target"] = Ref(layout.target);
  json poop = FallingPoop(layout.start, layout.gravity, layout.target, "Canvas/Joystick");
  // The rig's lens sees what the fall camera sees (a tie on depth leaves the screen to the main camera).
  poop["children"][1]["children"][0]["components"] = {Comp("Camera", {{"fieldOfView", 70}})};
  json objects = {
      CameraRig({game}),
      Obj("SeagullModel", {0, 20, -10}),
      Hidden(Obj("PoopContainer", Vec3(0.0f), json::array(), {Obj("Variant0")})),
      poop,
      Obj("PoopDetect2", Vec3(0.0f), {Comp("BoxCollider", {{"isTrigger", true}, {"size", {60, 1, 60}}})}),
      Hidden(Obj("EndCamera")),
      Hidden(Obj("PoopExplode", Vec3(0.0f), {Comp("ParticleSystem", {{"looping", false}, {"burstCount", 10}})})),
      Hidden(Obj("PoopExplodeSprite", {0, 0.03f, 0})),
      Obj("Canvas", Vec3(0.0f), {Comp("Canvas")},
          {Obj("Joystick", Vec3(0.0f),
               {Comp("UiRect", {{"size", {1080, 900}}, {"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}}), Comp("Joystick")},
               {Obj("Background", Vec3(0.0f), {Comp("UiRect", {{"size", {300, 300}}}), Comp("Image")},
                    {Obj("Handle", Vec3(0.0f), {Comp("UiRect", {{"size", {100, 100}}}), Comp("Image")})})})})};
  // Centred at 2.6 and 1 thick, the trigger spans heights 2.1 to 3.1 and stretches 30 units each
  // way, so steering cannot carry the poop around it. PoopDetect2 has the same size but lies at
  // -0.5 to 0.5.
  if (layout.closeUpTrigger)
    objects.push_back(
        Obj("PoopDetect", {0, 2.6f, 0}, {Comp("BoxCollider", {{"isTrigger", true}, {"size", {60, 1, 60}}})}));
  // Centred half its thickness below zero, so that its top is at exactly 0. The mark starts hidden
  // and is wired into the poop by name search, which is why this runs after the poop has joined
  // the list.
  if (layout.ground) {
    objects.push_back(Obj("Square", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {60, 1, 60}}})}));
    objects.push_back(Hidden(Obj("LandingMark")));
    for (json& o : objects)
      if (o["name"] == "FallPoop") o["components"][1]["fields"]["LandingMark"] = Ref("LandingMark");
  }
  for (const NamedPerson& p : layout.people) objects.push_back(Person(p.name, p.layout));
  for (const json& o : layout.extra) objects.push_back(o);
  return SceneText(objects);
}

// Each test loads a layout, releases the poop with ActiveIt if it needs steering, holds the stick
// and then reads positions, the GameController's verdict and the people's looks. A test that skips
// ActiveIt gets a poop that falls under gravity but does not react to the stick.
class JoystickPlayerExampleTest : public ::testing::Test {
 protected:
  // Tests with several cases call this once per case on the same TestGame, so the pointers below
  // are looked up anew each time and belong to the latest scene.
  void Load(const FallLayout& layout) {
    ReturningPlayer(game, 2, 9, false);
    ASSERT_EQ(game.LoadInline(FallScene(layout)), "");
    // A pull of 1 unit per second squared makes the fall slow enough to steer and to time: without
    // drag, 6 units take sqrt(2 * 6 / 1), about 3.5 s, well inside the 10 s that the tests wait
    // for a splash.
    SetGravity(game.engine, {0.0f, -1.0f, 0.0f});
    poop = game.Find("FallPoop");
    control = poop->GetComponent<JoystickPlayerExample>();
    stick = game.Find("Joystick")->GetComponent<Joystick>();
    game.RunFrames(1);
  }
  GameController& Controller() { return *GameController::Of(game.engine); }
  bool Cheering(const std::string& person) {
    return game.Find(person)->GetComponent<AnimationController>()->CurrentState() == "Cheer";
  }
  // True only when the body texture, the face texture and the animator's "Lose" flag are all set;
  // a person with just some of them counts as clean here.
  bool Soiled(const std::string& person) {
    const auto& materials = game.Find(person)->Child(1)->GetComponent<SkinnedMeshRenderer>()->materials;
    return materials[0].mainTexture == "poop_body" && materials[1].mainTexture == "poop_face" &&
           game.Find(person)->GetComponent<AnimationController>()->GetBool("Lose");
  }
  // The splash makes copies of hidden templates. Looking for the "(Clone)" name finds the copy and
  // not the template.
  bool Splashed() { return game.Find("PoopExplodeSprite(Clone)") != nullptr; }
  // Exactly one physics step per frame.
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) game.engine.RunFrame(0.02);
  }

  TestGame game;
  SceneObject* poop = nullptr;
  JoystickPlayerExample* control = nullptr;
  Joystick* stick = nullptr;
};

// The poop is never released to the stick, so it drops straight down from (0, 6, 0) and the
// distances to the origin decide who is hit. People up to 1 unit away are soiled and the target 5
// units away is not; in the last case the person at the origin is struck by the falling poop
// itself.
TEST_F(JoystickPlayerExampleTest, SplashDecidesTheDay) {
  struct Case {
    const char* what;
    FallLayout layout;
    bool won;
    // The two pairs of lists are independent: in the first case "Near" is soiled and still cheers,
    // while "Lying" is soiled and stays quiet.
    std::vector<std::string> soiled, clean, cheering, quiet;
  };
  const std::vector<Case> cases = {
      {"target outside the splash: lost at once, the standing bystanders cheer",
       {{{"Target", {{5, 0, 0}}}, {"Near", {{0.8f, 0, 0}}}, {"Lying", {{-1, 0, 0}, true}}, {"Far", {{8, 0, 8}}}},
        "Target"},
       false,
       {"Near", "Lying"},
       {"Target", "Far"},
       {"Target", "Near", "Far"},
       {"Lying"}},
      {"target in the splash: won after a second",
       {{{"Target", {{0.8f, 0, 0}}}, {"Near", {{-0.8f, 0, 0.4f}}}}, "Target"},
       true,
       {"Target", "Near"},
       {},
       {},
       {"Target", "Near"}},
      {"a person touched on the way down, splash far from the target: won after a second",
       {{{"Target", {{-6, 0, -6}}}, {"Under", {{0, 0, 0}}}}, "Target"},
       true,
       {"Under"},
       {"Target"},
       {},
       {"Target", "Under"}},
  };
  for (const Case& c : cases) {
    Load(c.layout);
    ASSERT_TRUE(game.RunUntil([&] { return Splashed(); }, 10.0)) << c.what;
    const Vec3 at = game.Find("PoopExplodeSprite(Clone)")->transform.Position();
    EXPECT_NEAR(at.y, 0.03f, 1e-4) << c.what << ": the splat lies at the sprite template's height";
    EXPECT_NEAR(at.x, poop->transform.Position().x, 0.2f) << c.what;
    EXPECT_NE(game.Find("PoopExplode(Clone)"), nullptr) << c.what;
    // One line checks both outcomes: after a loss gameFinish must already be true, after a win it
    // must still be false.
    EXPECT_EQ(Controller().gameFinish, !c.won) << c.what << ": a loss is reported in the splash's frame";
    for (const auto& p : c.soiled) EXPECT_TRUE(Soiled(p)) << c.what << ": " << p << " soiled";
    for (const auto& p : c.clean) EXPECT_FALSE(Soiled(p)) << c.what << ": " << p << " clean";
    EXPECT_TRUE(poop->Child(0)->GetComponent<Collider>()->isTrigger) << c.what;
    // Find passes over hidden objects, so a null result means hidden and not missing. The
    // EndCamera checks further down rely on the same rule.
    EXPECT_FALSE(game.Find("FallPoop/Rig/SpeedLines")) << c.what << ": speed lines hidden";
    game.RunFrames(2);  // the animators take the "Win" trigger on their next advance
    for (const auto& p : c.cheering) EXPECT_TRUE(Cheering(p)) << c.what << ": " << p << " cheers";
    for (const auto& p : c.quiet) EXPECT_FALSE(Cheering(p)) << c.what << ": " << p << " does not cheer";
    // Together with the two frames above, 0.85 s stays just short of the win's one-second delay,
    // and the 0.2 s that follow go past it.
    game.RunFor(0.85);
    EXPECT_EQ(Controller().gameFinish, !c.won) << c.what << ": a win waits a second";
    game.RunFor(0.2);
    EXPECT_TRUE(Controller().gameFinish) << c.what;
    EXPECT_EQ(Controller().win, c.won) << c.what;
  }
}

// The stick steers in the picture of the fall camera: pushed up the poop moves up the screen, pushed right
// to its right, at `speed` per step at full tilt, as the rig looks down from above and as it has turned at
// the end of its glide (where the world's axes lie some 40 degrees off the picture's).
TEST_F(JoystickPlayerExampleTest, JoystickMovesThePoopPerStepTheWayItPointsOnTheScreenAndTheHelpPullsItToTheTarget) {
  // With gravity off at height 15, steering is the only thing that moves the poop, so a change in
  // height would be an error.
  FallLayout layout{{{"Target", {{3, 0, 4}}}}, "Target", {0, 15, 0}, false};
  Load(layout);
  const Vec2 tilts[] = {{0, 0}, {0.5f, 0}, {0, 1}, {-0.6f, -0.8f}};
  for (Vec2 t : tilts) {
    game.HoldJoystick(*stick, t);
    Steps(3);
    EXPECT_EQ(poop->transform.Position(), Vec3(0, 15, 0)) << "no steering before the release";
    game.PointerUp();
  }
  control->ActiveIt();
  const Camera* lens = poop->Child(1)->Child(0)->GetComponent<Camera>();
  // The waits add up. At 0.6 s the half-second turn is over and the rig looks down from above; 6.5
  // s later the 6 s glide is over too.
  for (double settle : {0.6, 6.5}) {
    game.RunFor(settle);
    for (Vec2 t : tilts) {
      game.HoldJoystick(*stick, t);
      Steps(1);  // the joystick is read in the step after it was moved
      const Vec3 from = poop->transform.Position();
      Steps(10);
      const Vec3 moved = poop->transform.Position() - from;
      const std::string what =
          "after " + std::to_string(settle) + " s, tilt " + std::to_string(t.x) + "," + std::to_string(t.y);
      EXPECT_NEAR(moved.y, 0.0f, 1e-5f) << what;
      // Distance grows with tilt at 0.05 per step: ten steps at half tilt give 0.25, at full tilt
      // 0.5. The tilt (-0.6, -0.8) has length 1 and so counts as full.
      EXPECT_NEAR(glm::length(moved), glm::length(t) * 0.05f * 10.0f, 1e-4f) << what;
      game.PointerUp();
      // A zero tilt has no direction, and normalizing it would divide by zero.
      if (glm::length(t) == 0.0f) continue;
      // The ground under the poop before and after, as the lens draws it now.
      const Vec3 a = lens->WorldToScreenPoint({from.x, 0.0f, from.z});
      // Both points are projected after the move, through the same camera pose, so the rig's own
      // travel behind the poop does not enter the difference.
      const Vec3 b = lens->WorldToScreenPoint({from.x + moved.x, 0.0f, from.z + moved.z});
      const Vec2 onScreen = glm::normalize(Vec2(b) - Vec2(a));
      // A dot product above 0.99 allows the picture to be about 8 degrees off the stick's
      // direction.
      EXPECT_GT(glm::dot(onScreen, glm::normalize(t)), 0.99f)
          << what << ": the picture moves " << onScreen.x << "," << onScreen.y;
    }
  }

  // The stick was let go at the end of the loop, so from here on the help alone moves the poop.
  control->autoMove = true;
  const Vec3 from = poop->transform.Position();
  Steps(10);
  // The target point is taken at the poop's own height, so the expected pull has no vertical part.
  const Vec3 toTarget = Vec3(3, from.y, 4) - from;
  const Vec3 expected = from + glm::normalize(toTarget) * 0.4f;  // 2 units a second for 0.2 s
  EXPECT_NEAR(glm::distance(poop->transform.Position(), expected), 0.0f, 1e-4f) << "the help pulls level";
  // At 0.04 per step, 200 steps could cover 8 units, more than the way left, so ending at (3, 4)
  // also shows that the help does not overshoot.
  Steps(200);
  EXPECT_NEAR(poop->transform.Position().x, 3.0f, 1e-4f) << "and stops on the target";
  EXPECT_NEAR(poop->transform.Position().z, 4.0f, 1e-4f);
}

TEST_F(JoystickPlayerExampleTest, SteeringEndsAtTheCloseUpTriggerOrElseAtTheSplash) {
  for (bool closeUp : {true, false}) {
    // Free fall from 4 to the trigger's top at 3.1 takes about 1.34 s, or 67 steps, which is at
    // most 3.4 units of steering at 0.05 a step. Falling to height 0 takes about 2.8 s and allows
    // some 7 units. The limit of 4 on z in the checks below separates the two.
    FallLayout layout{{{"Target", {{-9, 0, 9}}}}, "Target", {0, 4, 0}, true, closeUp};
    Load(layout);
    control->ActiveIt();
    game.HoldJoystick(*stick, {1, 0});
    ASSERT_TRUE(game.RunUntil([&] { return Splashed(); }, 10.0));
    SceneObject* endCamera = game.Find("EndCamera");
    if (closeUp) {
      ASSERT_NE(endCamera, nullptr) << "shown at PoopDetect";
      // A point 1.54 above the target's feet. The camera has to stand on its +z side and look at
      // it to within about 2.6 degrees, which is what 0.999 means.
      const Vec3 face{-9.0f, 1.54f, 9.0f};
      EXPECT_GT(endCamera->transform.Position().z - face.z, 1.5f) << "in front of the target's face";
      EXPECT_LT(glm::distance(endCamera->transform.Position(), face), 3.0f) << "close to it";
      EXPECT_GT(glm::dot(endCamera->transform.Forward(), glm::normalize(face - endCamera->transform.Position())),
                0.999f)
          << "looking at it";
      EXPECT_LT(poop->transform.Position().z, 4.0f) << "steering ended above the people";
    } else {
      EXPECT_EQ(endCamera, nullptr) << "no close-up without PoopDetect";
      EXPECT_GT(poop->transform.Position().z, 4.0f) << "steered all the way down";
    }
    game.PointerUp();
  }
}

// The landing mark lies on the ground right under the poop from the release to the end of steering, the
// size of the splash, through a person standing under it, and follows the poop as it is steered.
TEST_F(JoystickPlayerExampleTest, TheLandingMarkLiesUnderThePoopWhileItIsSteered) {
  FallLayout layout{{{"Target", {{-6, 0, 6}}}, {"Under", {{0, 0, 0}}}}, "Target", {0, 8, 0}, true};
  layout.ground = true;
  Load(layout);
  // Taken from the component's reference, since Find would not see the mark while it is hidden.
  SceneObject* mark = control->LandingMark.Get();
  ASSERT_NE(mark, nullptr);
  game.RunFor(0.2);
  EXPECT_FALSE(mark->ActiveSelf()) << "no mark before the release";
  control->ActiveIt();
  game.HoldJoystick(*stick, {0, 1});
  // The poop has been falling for about 1.4 s at the last check, which is roughly 1 unit, so it is
  // still near height 7 and far above the trigger where steering ends.
  for (int i = 0; i < 4; ++i) {
    game.RunFor(0.3);
    const Vec3 at = poop->transform.Position();
    ASSERT_TRUE(mark->ActiveSelf()) << "step " << i;
    // The tolerance of 0.06 is slightly more than one steering step of 0.05, so the mark may trail
    // the poop by a step.
    EXPECT_TRUE(VecNear(mark->transform.Position(), {at.x, 0.03f, at.z}, 0.06f))
        << "step " << i << ": on the ground under it";
    EXPECT_NEAR(mark->transform.localScale.x, control->radius, 1e-5f);
  }
  EXPECT_GT(glm::length(Vec2(poop->transform.Position().x, poop->transform.Position().z)), 0.5f) << "it was steered";
  ASSERT_TRUE(game.RunUntil([&] { return !mark->ActiveSelf(); }, 10.0));
  // The limit sits 0.2 above the trigger's top because the poop's body touches the trigger before
  // its centre gets there.
  EXPECT_LT(poop->transform.Position().y, 3.3f) << "gone where steering ends, at the close-up trigger (top 3.1)";
  game.PointerUp();
}

// A poop that comes down on a roof below the close-up trigger (a market stall's) splashes there and decides
// the day, rather than lying on the roof with no way on.
TEST_F(JoystickPlayerExampleTest, APoopThatLandsOnARoofSplashesThere) {
  struct Case {
    const char* what;
    Vec3 person;
    bool won;
  };
  const Case cases[] = {{"nobody near the stall: lost", {-6, 0, 6}, false},
                        {"the target by the stall: won", {0, 0, 1.3f}, true}};
  for (const Case& c : cases) {
    FallLayout layout{{{"Target", {c.person}}}, "Target", {0, 6, 0}, true};
    // The box reaches from the ground to 2.4, so the poop comes to rest above PoopDetect2, whose
    // top is at 0.5, and cannot get a splash from it. In z the roof ends at 0.7, which leaves the
    // target at 1.3 standing beside the stall but near enough to be hit.
    layout.extra = {
        Obj("Stall", Vec3(0.0f), {Comp("BoxCollider", {{"center", {0, 1.2, 0}}, {"size", {2.6, 2.4, 1.4}}})})};
    Load(layout);
    control->ActiveIt();
    ASSERT_TRUE(game.RunUntil([&] { return Splashed(); }, 6.0))
        << c.what << ": the poop lies at " << poop->transform.Position().y;
    EXPECT_GT(poop->transform.Position().y, 2.0f) << c.what << ": on the roof";
    // Two seconds leave room for the one-second delay of a win; a loss is there at once.
    ASSERT_TRUE(game.RunUntil([&] { return Controller().gameFinish; }, 2.0)) << c.what;
    EXPECT_EQ(Controller().win, c.won) << c.what;
    game.RunFor(1.5);
    EXPECT_EQ(Controller().win, c.won) << c.what << ": and it stays decided";
  }
}

TEST_F(JoystickPlayerExampleTest, ReleaseTurnsTheRigAndGlidesItToTheCloseView) {
  // No people, no target and no gravity: only the rig's timeline is under test. Counted from
  // ActiveIt, the checks fall at 0, 0.45, 0.55, 3.55 and 6.65 s, while the rig holds its first
  // pose for half a second and then glides until 6.5 s.
  FallLayout layout{{}, "", {0, 15, 0}, false};
  Load(layout);
  SmoothFollow* rig = poop->Child(1)->GetComponent<SmoothFollow>();
  ParticleSystem* lines = poop->Child(1)->Child(1)->GetComponent<ParticleSystem>();
  EXPECT_TRUE(VecNear(rig->defaultDistance, {0.32f, 0.16f, -0.54f}, 5e-4f)) << "resting by the poop";
  control->ActiveIt();
  EXPECT_TRUE(VecNear(rig->defaultDistance, {0.44f, -0.08f, 0.32f}, 5e-4f)) << "at the release";
  game.RunFor(0.45);
  EXPECT_TRUE(VecNear(rig->defaultDistance, {0.44f, -0.08f, 0.32f}, 5e-4f));
  game.RunFor(0.1);
  // The glide has already run for about 0.05 s here, hence a looser tolerance than for the resting
  // poses.
  EXPECT_LT(glm::distance(rig->defaultDistance, {0.1f, 0.7f, 0.0f}), 0.01f) << "half a second in: above the poop";
  game.RunFor(3.0);
  const Vec3 mid = rig->defaultDistance;
  // An even glide from height 0.7 to 0.49 is at about 0.593 after 3.05 of its 6 s, inside the 0.01
  // allowed around 0.6.
  EXPECT_NEAR(mid.y, 0.6f, 0.01f) << "halfway down the 6 s glide";
  game.RunFor(3.1);
  EXPECT_TRUE(VecNear(rig->defaultDistance, {0.1f, 0.49f, 0.08f}, 5e-4f)) << "ends on the close view";

  // The values have been growing since the release, so the test compares differences: ten steps
  // add 1 each to speed and rate, and 0.001 each to the particle size.
  const float speed = lines->startSpeed, rate = lines->emissionRate, size = lines->minParticleSize;
  Steps(10);
  EXPECT_NEAR(lines->startSpeed, speed + 10, 1e-3) << "the speed lines grow every step of the fall";
  EXPECT_NEAR(lines->emissionRate, rate + 10, 1e-3);
  EXPECT_NEAR(lines->minParticleSize, size + 0.01f, 1e-5);
}

}  // namespace
}  // namespace sg
