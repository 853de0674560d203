// A mission's tutorial stage helper: the stage read under its key, stage + 1 stored, overlays shown and
// hidden, a missing overlay logged with the key and a missing object skipped; the resume rule.
#include "game/missions/common/TutorialStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "game/common/SaveKeys.h"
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
  game.save.SetInt(save_keys::kTutoBoat, 4);

  TutorialStage tuto(game.engine, save_keys::kTutoBoat, overlays);
  EXPECT_EQ(tuto.stage, 4);
  tuto.Show(0, true);
  EXPECT_TRUE(hand.ActiveSelf());
  tuto.Show(1, true);  // destroyed: nothing to show
  tuto.Show(2, false);
  EXPECT_TRUE(game.log.Contains("TutoBoat: tutorial overlay 2 is not set (Tuto has 2)"));
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoBoat), 4) << "nothing stored before Advance";
  tuto.Advance();
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoBoat), 5);

  TutorialStage fresh(game.engine, save_keys::kTutoFlight, overlays);
  EXPECT_EQ(fresh.stage, 0) << "a key never written is stage 0";
  fresh.Advance();
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoFlight), 1);
}

// Every stage a save can hold, with the tutorial running in this play or not: it starts over, or counts as
// done; the last stage holds when passed, and only the win stores done.
TEST(TutorialStageTest, AStoredStageResumesFromTheStartOrAsDone) {
  constexpr int kLast = 8;
  for (int stored = 0; stored <= kLast + 2; ++stored) {
    for (bool runs : {true, false}) {
      TestGame game;
      game.save.SetInt(save_keys::kTutoPoop, stored);
      TutorialStage::Resume(game.engine, save_keys::kTutoPoop, kLast, runs);
      const int expected = runs ? 0 : std::max(stored, kLast + 1);
      EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), expected)
          << "stored " << stored << (runs ? ", running" : ", not running");
    }
  }
  TestGame game;
  const std::vector<Handle<SceneObject>> none;
  for (int stage : {kLast - 1, kLast}) {
    game.save.SetInt(save_keys::kTutoPoop, stage);
    TutorialStage(game.engine, save_keys::kTutoPoop, none).Advance(kLast);
    EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), kLast) << "from " << stage;
  }
  TutorialStage::Finish(game.engine, save_keys::kTutoPoop, kLast);
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), kLast + 1);
  game.save.SetInt(save_keys::kTutoPoop, kLast + 5);
  TutorialStage::Finish(game.engine, save_keys::kTutoPoop, kLast);
  EXPECT_EQ(game.save.GetInt(save_keys::kTutoPoop), kLast + 5) << "a later stage is kept";
}

}  // namespace
}  // namespace sg
