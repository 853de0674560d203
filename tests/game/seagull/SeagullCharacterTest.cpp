// The seagull's flight model: when Soar is refused, no landing during the take-off, the poop stop forced
// once when sinking below height 5, and `stand` holding everything still.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/game_flow/GameController.h"
#include "game/missions/poop/PoopGame.h"
#include "game/seagull/SeagullCharacter.h"
#include "game/seagull/SeagullUserController.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// Every test starts the seagull at rest on a perch or in the air, calls Soar and then compares the
// character's flags with what PoopGame and GameController made of them. The take-off time is
// passed to Load, because most checks are placed just before or just after the take-off ends.
class SeagullCharacterTest : public ::testing::Test {
 protected:
  // The seagull on a perch whose top is at perchTop (no perch when its size is 0); the ground's top at 0;
  // a box "Roof" parked far away for tests that slide it under the seagull.
  void Load(float perchTop, Vec3 perchSize, float takeoffTime, json characterFields = json::object()) {
    ReturningPlayer(game, 2, 9, false);
    json seagull = Seagull({0, perchTop, 0}, takeoffTime);
    // Component 3 of the seagull's JSON is its SeagullCharacter; the given fields override the
    // defaults from Seagull.
    for (auto& [key, value] : characterFields.items()) seagull["components"][3]["fields"][key] = value;
    json objects = {CameraRig({Comp("PoopGame", {{"Player", Ref("SeagullModel")}})}), seagull,
                    Hidden(Obj("PoopContainer", Vec3(0.0f), json::array(), {Obj("Variant0")})),
                    Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {200, 1, 200}}})}),
                    Obj("Roof", {100, 0, 0}, {Comp("BoxCollider", {{"size", {4, 0.2, 4}}})})};
    // The box is centred half its height below perchTop so that its top meets the seagull's start
    // height: a top at 8 with a thickness of 0.2 puts the centre at 7.9.
    if (perchSize.x > 0)
      objects.push_back(Obj("Perch", {0, perchTop - perchSize.y / 2, 0},
                            {Comp("BoxCollider", {{"size", {perchSize.x, perchSize.y, perchSize.z}}})}));
    ASSERT_EQ(game.LoadInline(SceneText(objects)), "");
    seagull_ = game.Find("SeagullModel");
    character = seagull_->GetComponent<SeagullCharacter>();
    // The character is switched on by hand after loading; until then the component does not run.
    character->SetEnabled(true);
    poop = GameController::Of(game.engine)->GetComponent<PoopGame>();
    game.RunFrames(3);
  }
  Vec3 Position() const { return seagull_->transform.Position(); }
  bool Finished() { return GameController::Of(game.engine)->gameFinish; }
  // Counts the medium pulses since the game was created, so a second forced stop would raise it to
  // 2.
  int MediumPulses() const {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), HapticPulse::Medium));
  }

  TestGame game;
  SceneObject* seagull_ = nullptr;
  SeagullCharacter* character = nullptr;
  PoopGame* poop = nullptr;
};

TEST_F(SeagullCharacterTest, SoarIsRefusedWhenNotGroundedOrAfterEating) {
  struct Case {
    const char* what;
    Vec3 perch;     // size 0: nothing under the seagull
    bool eatFirst;  // E pressed and released through the keyboard companion
    bool takesOff;
  };
  const Case cases[] = {
      {"perched", {1, 0.2f, 1}, false, true},
      {"nothing within the ground ray", {0, 0, 0}, false, false},
      {"perched after eating", {1, 0.2f, 1}, true, false},
  };
  for (const Case& c : cases) {
    // Without a perch the seagull starts at height 30, where the ground at 0 is out of the ray's
    // reach.
    Load(c.perch.x > 0 ? 8.0f : 30.0f, c.perch, 1.0f);
    if (c.eatFirst) {
      // The key goes through SeagullUserController, which clears isLived when E is released, and
      // after that Soar does nothing.
      seagull_->AddComponent<SeagullUserController>();
      game.RunFrames(1);
      game.PressKey(Key::E);
      game.ReleaseKey(Key::E);
    }
    character->Soar();
    // 1.5 s is past the 1 s take-off, so a seagull that did take off has had time to move forward.
    game.RunFor(1.5);
    EXPECT_EQ(character->isFlying, c.takesOff) << c.what;
    EXPECT_EQ(seagull_->GetComponent<RigidBody>()->useGravity, !c.takesOff) << c.what;
    EXPECT_EQ(Position().z > 1.0f, c.takesOff) << c.what << ": flies forward only once it took off";
  }
}

TEST_F(SeagullCharacterTest, GroundUnderTheTakeOffIsNoLandingButLandingWhileCruisingLoses) {
  Load(1.0f, {20, 0.2f, 20}, 2.0f);  // a wide roof: the ground ray finds it all through the take-off
  character->Soar();
  // The take-off lasts 2 s. At 1.9 s the roof must still be ignored; at 2.2 s the ground check is
  // active and the roof, still below, ends the flight.
  game.RunFor(1.9);
  EXPECT_TRUE(character->isFlying) << "the roof under the take-off does not land it";
  EXPECT_FALSE(poop->readyToStand);
  EXPECT_FALSE(Finished());
  game.RunFor(0.3);
  EXPECT_TRUE(poop->readyToStand) << "the take-off ended: PoopGame heard Flying";
  EXPECT_FALSE(character->isFlying) << "cruising over the roof lands it";
  EXPECT_TRUE(character->isGrounded);
  EXPECT_TRUE(seagull_->GetComponent<RigidBody>()->useGravity);
  EXPECT_TRUE(Finished()) << "landing before the poop stop loses the day";
  EXPECT_FALSE(GameController::Of(game.engine)->win);
}

TEST_F(SeagullCharacterTest, SinkingBelowFiveForcesThePoopStopOnceOnly) {
  // The perch is small, so the seagull is clear of it when the take-off ends and sinks freely from
  // about 6.5 towards 5.
  Load(6.5f, {0.5f, 0.2f, 0.5f}, 1.5f, {{"meanForwardSpeed", 2.5}});
  character->Soar();
  ASSERT_TRUE(game.RunUntil([&] { return character->stand; }, 20.0)) << "the poop stop never came";
  EXPECT_LT(Position().y, 5.0f);
  // The lower bound shows that the stop comes within 0.2 of crossing height 5.
  EXPECT_GT(Position().y, 4.8f);
  EXPECT_TRUE(poop->eating) << "PoopGame's hover sequence runs";
  EXPECT_EQ(MediumPulses(), 1);
  EXPECT_FALSE(Finished()) << "the ground ray did not reach the ground first";

  game.RunFor(3.0);  // the hover sequence ends
  character->stand = false;
  character->forwardAcceleration = 0.0f;  // the hover's reverse throttle off: it sinks again
  // Lifted back to 7 so that it has to cross 5 a second time; this time nothing may stop it.
  seagull_->transform.SetPosition({Position().x, 7.0f, Position().z});
  ASSERT_TRUE(game.RunUntil([&] { return Position().y < 4.95f; }, 20.0));
  game.RunFor(0.5);
  EXPECT_EQ(MediumPulses(), 1) << "sinking again does not stop it again";
  EXPECT_FALSE(character->stand);
}

TEST_F(SeagullCharacterTest, StandFreezesMovingTheGroundCheckAndTheTakeOffClock) {
  Load(8.0f, {0.5f, 0.2f, 0.5f}, 1.0f);
  character->Soar();
  game.RunFor(0.3);
  character->stand = true;
  // Two frames let the character take up `stand` before its position is recorded.
  game.RunFrames(2);
  const Vec3 held = Position();
  game.RunFor(2.0);
  EXPECT_NEAR(glm::distance(Position(), held), 0.0f, 1e-4f) << "hangs still";
  EXPECT_FLOAT_EQ(character->forwardAcceleration, -1.0f);
  EXPECT_FLOAT_EQ(seagull_->GetComponent<AnimationController>()->GetFloat("Forward"), -1.0f);
  EXPECT_FALSE(poop->readyToStand) << "the take-off clock stood still";

  character->stand = false;
  // 0.3 s of the 1 s take-off were used before the hold, so about 0.7 s remain: not done after
  // another 0.55 s, done within the next 0.4 s. Had the clock run on during the hold, readyToStand
  // would be set already.
  EXPECT_FALSE(game.RunUntil([&] { return poop->readyToStand; }, 0.55)) << "the take-off resumes where it was";
  EXPECT_TRUE(game.RunUntil([&] { return poop->readyToStand; }, 0.4));

  game.RunFor(1.0);  // cruising, well clear of the perch
  character->stand = true;
  game.RunFrames(2);
  // The roof's centre goes 1 unit below the seagull, close enough for the ground ray. It must have
  // no effect while `stand` is set, and land the seagull within two frames once it is cleared.
  game.Find("Roof")->transform.SetPosition(Position() - Vec3(0, 1, 0));
  game.RunFor(1.0);
  EXPECT_FALSE(Finished()) << "no ground check while standing";
  EXPECT_TRUE(character->isFlying);
  character->stand = false;
  game.RunFrames(2);
  EXPECT_TRUE(Finished()) << "the roof under it lands it once it moves again";
}

}  // namespace
}  // namespace sg
