// The props as the towns use them, on the real scenes: Egypt's lever by the perch offers its prompt to the
// seagull on the menu and is pulled by the E key or a tap on the prompt, waking the statue; the sarcophagus
// beside it opens as the seagull arrives; each town has its spinner, bouncing ball, wandering specks and
// outline holder.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/props/Adapter.h"
#include "game/props/Bouncer.h"
#include "game/props/LeverLogic.h"
#include "game/props/Rotate.h"
#include "game/props/SarcophagusTrigger.h"
#include "game/props/TargetMove.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

template <class T>
int CountOf(TestGame& game) {
  int n = 0;
  game.ActiveScene().ForEachObject([&](SceneObject& o) { n += o.ActiveInHierarchy() && o.GetComponent<T>(); });
  return n;
}

// A returning player on the Egypt menu.
class EgyptMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedCareer(game, 3);
    game.save.SetInt(save_keys::kSceneSelect, 1);
    ASSERT_EQ(game.LoadScene("Egypt"), "");
    game.RunFor(1.0);
    lever = game.Find("Lever")->GetComponent<LeverLogic>();
    prompt = game.Find("Prompt");
  }
  std::string StatueState() { return game.Find("Statue")->GetComponent<AnimationController>()->CurrentState(); }
  // The key cap; its letter must show and hide with it.
  bool PromptShown() {
    const bool cap = prompt->GetComponent<Renderer>()->Enabled();
    EXPECT_EQ(prompt->FindByPath("Letter")->GetComponent<Renderer>()->Enabled(), cap);
    return cap;
  }

  TestGame game;
  LeverLogic* lever = nullptr;
  SceneObject* prompt = nullptr;
};

TEST_F(EgyptMenu, TheLeverOffersItsPromptAndTheEKeyWakesTheStatue) {
  ASSERT_NE(GameController::Of(game.engine), nullptr);
  EXPECT_TRUE(lever->canActivate);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(StatueState(), "Still");
  game.PressKey(Key::E);
  EXPECT_TRUE(lever->canActivate) << "on the release, not the press";
  game.ReleaseKey(Key::E);
  game.RunFrames(2);
  EXPECT_FALSE(lever->canActivate);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(StatueState(), "Awake");
  EXPECT_EQ(game.Find("Lever")->GetComponent<AnimationController>()->CurrentState(), "Pulled");
  game.RunFor(1.0);
  EXPECT_FALSE(PromptShown()) << "a pulled lever never offers it again";
}

TEST_F(EgyptMenu, ATapOnThePromptPullsTheLeverAndATapBesideItDoesNot) {
  Camera* camera = Camera::Main(game.engine);
  const Vec3 at = camera->WorldToScreenPoint(prompt->transform.Position());
  game.Tap({at.x + 200.0f, at.y});
  game.RunFrames(2);
  EXPECT_EQ(StatueState(), "Still");
  game.Tap({at.x, at.y});
  game.RunFrames(2);
  EXPECT_EQ(StatueState(), "Awake");
  EXPECT_FALSE(lever->canActivate);
}

TEST_F(EgyptMenu, TheSarcophagusOpenedAsTheSeagullArrived) {
  SceneObject* sarcophagus = game.Find("Sarcophagus");
  EXPECT_EQ(sarcophagus->GetComponent<AnimationController>()->CurrentState(), "Opening");
  EXPECT_NE(sarcophagus->FindByPath("Trigger"), nullptr);
  game.RunFor(9.5);
  EXPECT_EQ(sarcophagus->FindByPath("Trigger"), nullptr) << "its trigger goes 10 s after opening";
}

TEST(TownProps, EachTownHasItsSpinnerBouncerSpecksAndOutlineHolder) {
  for (const char* scene : {"Egypt", "NightGame", "NightInterlude"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    game.RunFrames(1);
    EXPECT_GE(CountOf<Rotate>(game), 1);
    EXPECT_GE(CountOf<Bouncer>(game), 1);
    EXPECT_GE(CountOf<TargetMove>(game), 3);
    EXPECT_EQ(CountOf<Adapter>(game), 1);
    EXPECT_EQ(CountOf<LeverLogic>(game), std::string(scene) == "Egypt" ? 1 : 0);
    EXPECT_EQ(CountOf<SarcophagusTrigger>(game), std::string(scene) == "Egypt" ? 1 : 0);
  }
}

}  // namespace
}  // namespace sg
