// The escape mission's pursuer: the chase toward the seagull while facing away from it, the stop when the
// chase is called off, the 1.5 s halt after a hit and the faster chase after it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/AnimationController.h"
#include "game/people/PeopleScript.h"
#include "tests/game/people/PeopleFixture.h"

namespace sg {
namespace {

using namespace people_test;

class PeopleChaseTest : public ::testing::Test {
 protected:
  // Puts the pursuer at the origin and the seagull at x = 20, so the chase runs along +x. The
  // three children are Base, Model1 and Stand, which makes Child(1) the one model with the
  // AnimationController.
  void Build(const char* missionKey) {
    json seagull = Obj("SeagullModel", {20, 0, 0});
    Load(game, MissionScene(missionKey, {PersonGroup("Pursuer", 3, {{"rotationSpeed", 4.0}}), seagull}));
    pursuer = game.Find("Pursuer");
    people = pursuer->GetComponent<PeopleScript>();
    anim = pursuer->Child(1)->GetComponent<AnimationController>();
  }
  float X() const { return pursuer->transform.Position().x; }

  TestGame game{11};
  SceneObject* pursuer = nullptr;
  PeopleScript* people = nullptr;
  AnimationController* anim = nullptr;
};

TEST_F(PeopleChaseTest, ThePursuerRunsAtTheSeagullFacingAwayAndStopsWhenCalledOff) {
  Build("EscapeGame");
  // A value other than the declared 0, so that the zero read next proves the script wrote it.
  anim->SetFloat("MoveSpeed", 2.0f);
  game.RunFrames(1);
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f) << "a pursuer waiting for the start stands";

  people->StartGame();
  EXPECT_TRUE(people->isStart);
  EXPECT_GE(people->speed, 3.0f);
  EXPECT_LE(people->speed, 6.0f);
  game.RunFor(1.0);
  EXPECT_NEAR(X(), people->speed * 1.0f, people->speed * 2 * TestGame::kFrame) << "speed units per second";
  EXPECT_NEAR(pursuer->transform.Position().z, 0.0f, 1e-4f) << "straight at the seagull";
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), people->speed);
  // Below -0.9 means within about 26 degrees of straight away from the seagull, which leaves room
  // for a turn that is not quite finished.
  EXPECT_LT(glm::dot(pursuer->transform.Forward(), Vec3(1, 0, 0)), -0.9f) << "it faces away from the seagull";

  people->isStart = false;
  game.RunFrames(1);
  const float stoppedAt = X();
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f) << "the model stops on the next frame";
  game.RunFor(1.0);
  EXPECT_EQ(X(), stoppedAt);
}

TEST_F(PeopleChaseTest, AHitPursuerHaltsForOneAndAHalfSecondsThenChasesFaster) {
  Build("EscapeGame");
  people->StartGame();
  game.RunFor(0.5);
  // What the escape mission does to a person it hits.
  people->speed = 0.0f;
  // Comes before StartWaking, so it cannot cancel what that call sets going.
  people->StopAllSequences();
  people->StartWaking();
  const float hitAt = X();
  // 1.45 s and then 0.1 s more bracket the 1.5 s halt by 0.05 s on each side.
  game.RunFor(1.45);
  EXPECT_EQ(X(), hitAt);
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f);
  game.RunFor(0.1);
  EXPECT_GE(people->speed, 5.0f);
  EXPECT_LE(people->speed, 6.5f);
  game.RunFor(0.5);
  // The chase resumed about 0.05 s before this half second began, so the distance runs slightly
  // over speed * 0.5; the three-frame tolerance takes that in.
  EXPECT_NEAR(X() - hitAt, people->speed * 0.5f, people->speed * 3 * TestGame::kFrame);
}

TEST_F(PeopleChaseTest, OutsideTheEscapeMissionNobodyChases) {
  Build("StealGame");
  // Set to a value the script would not leave alone in the escape mission, so finding it unchanged
  // at the end shows that nothing wrote to it.
  anim->SetFloat("MoveSpeed", 2.0f);
  people->StartGame();
  game.RunFor(1.0);
  EXPECT_FALSE(people->isStart);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), 2.0f) << "only the escape mission's people are told to stand";
}

}  // namespace
}  // namespace sg
