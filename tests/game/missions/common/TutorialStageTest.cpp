// A mission's tutorial stage helper: the stage read under its key, stage + 1 stored, overlays shown and
// hidden, a missing overlay logged with the key and a missing object skipped.
#include "game/missions/common/TutorialStage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

TEST(TutorialStageTest, ReadsShowsAndStoresTheNextStage) {
  TestGame game;
  SceneObject& hand = game.ActiveScene().CreateObject("Hand");
  hand.SetActive(false);
  SceneObject& gone = game.ActiveScene().CreateObject("Gone");
  const std::vector<Handle<SceneObject>> overlays = {&hand, &gone};
  game.engine.Destroy(&gone);
  game.RunFrames(1);
  game.save.SetInt("TutoBoat", 4);

  TutorialStage tuto(game.engine, "TutoBoat", overlays);
  EXPECT_EQ(tuto.stage, 4);
  tuto.Show(0, true);
  EXPECT_TRUE(hand.ActiveSelf());
  tuto.Show(1, true);  // destroyed: nothing to show
  tuto.Show(2, false);
  EXPECT_TRUE(game.log.Contains("TutoBoat: tutorial overlay 2 is not set (Tuto has 2)"));
  EXPECT_EQ(game.save.GetInt("TutoBoat"), 4) << "nothing stored before Advance";
  tuto.Advance();
  EXPECT_EQ(game.save.GetInt("TutoBoat"), 5);

  TutorialStage fresh(game.engine, "TutoFlight", overlays);
  EXPECT_EQ(fresh.stage, 0) << "a key never written is stage 0";
  fresh.Advance();
  EXPECT_EQ(game.save.GetInt("TutoFlight"), 1);
}

}  // namespace
}  // namespace sg
