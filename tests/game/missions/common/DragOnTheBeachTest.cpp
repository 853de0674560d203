// The dragging missions on the content beach, played by the autoplayer through input from the start
// button: every scene variant of each is won on a first play, whose tutorial overlay shows, and the camera
// rig stands on the mission's marker. And the restart button of a mission that cannot be lost replays the
// day whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

struct Play {
  const char* key;
  int day;      // its day in the career
  int variant;  // "Scene0" + key
  const SaveKey* tuto;
  int tutoDone;  // the stage the win stores
  const char* overlay;
  const char* cameraMarker;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.key << " variant " << play.variant; }

class DragOnTheBeachTest : public ::testing::TestWithParam<Play> {};

TEST_P(DragOnTheBeachTest, TheAutoplayerWinsThisVariantThroughInput) {
  const Play& play = GetParam();
  TestGame game(7);
  SeedCareer(game, play.day);
  game.save.SetInt(save_keys::kRetry, 1);
  game.save.SetInt(save_keys::VariantCounter(0, play.key), play.variant);
  GameController* controller = LoadBeach(game, "");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->miniGame, play.key);
  ASSERT_EQ(controller->kind, play.variant);
  game.RunFrames(1);
  SceneObject* rig = game.Find("Main Camera Rig");
  SceneObject* marker = game.Find(play.cameraMarker);
  ASSERT_TRUE(rig && marker);
  EXPECT_LT(glm::length(rig->transform.Position() - marker->transform.Position()), 1e-3f);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
  Autoplayer autoplayer(game.engine, -1, 0, lines.get());
  game.engine.SetInputBackend(&autoplayer.Input());
  bool tutorialSeen = false;
  for (int frame = 0; frame < 60 * 120 && !controller->win && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
    tutorialSeen = tutorialSeen || game.Find(play.overlay);
  }
  EXPECT_TRUE(controller->win) << autoplayer.Failure() << " after " << game.engine.time.time << " s";
  EXPECT_TRUE(tutorialSeen) << "a first play of the mission shows its tutorial";
  EXPECT_EQ(game.save.GetInt(*play.tuto), play.tutoDone);
  EXPECT_EQ(game.engine.time.timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, DragOnTheBeachTest,
    ::testing::Values(
        Play{"GiveFoodGame", 5, 0, &save_keys::kTutoGiveFood, 3, "TutoGiveFood", "GiveFoodCamPos"},
        Play{"MoveObjectsGame", 15, 0, &save_keys::kTutoMoveObjects, 3, "TutoMoveObjects", "CamMoveObjectsPos"},
        Play{"MoveObjectsGame", 15, 1, &save_keys::kTutoMoveObjects, 3, "TutoMoveObjects", "CamMoveObjectsPos"},
        Play{"SortItemsGame", 16, 0, &save_keys::kTutoSortItems, 2, "TutoSortItems", "SortItemsCamPos"},
        Play{"SortItemsGame", 16, 1, &save_keys::kTutoSortItems, 2, "TutoSortItems", "SortItemsCamPos"}),
    [](const ::testing::TestParamInfo<Play>& info) {
      return std::string(info.param.key) + "Variant" + std::to_string(info.param.variant);
    });

// The walk half done, the crate pushed aside: the restart button reloads the beach on the same day, the
// mission staged afresh (the seagull on the first waypoint, the crate back on the path), and it is won.
TEST(DragRestartTest, TheRestartButtonReplaysTheMoveObjectsDayWhole) {
  TestGame game(7);
  SeedCareer(game, 15);
  game.save.SetInt(save_keys::kRetry, 1);
  game.save.SetInt(save_keys::kTutoMoveObjects, 3);
  GameController* controller = LoadBeach(game, "");
  ASSERT_NE(controller, nullptr);
  game.RunFrames(2);
  LaunchDay(game);
  SceneObject* crate = game.Find("Games")->FindByPath("MoveObjectsGame/Variant0/Slot1/Crate");
  ASSERT_TRUE(crate);
  const Vec3 home = crate->transform.Position();
  const Vec3 at = Camera::Main(game.engine)->WorldToScreenPoint(home);
  game.Drag({at.x, at.y}, {at.x - 300.0f, at.y}, 0.3);
  ASSERT_GT(glm::distance(crate->transform.Position(), home), 0.5f);
  game.RunFor(2.0);
  ASSERT_TRUE(game.TapUi("Restart"));
  ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != controller; }, 5.0)) << "no reload";
  controller = GameController::Of(game.engine);
  game.RunFrames(2);
  EXPECT_EQ(game.save.GetInt(save_keys::kDay), 15);
  EXPECT_EQ(controller->miniGame, "MoveObjectsGame");
  SceneObject* again = game.Find("Games")->FindByPath("MoveObjectsGame/Variant0/Slot1/Crate");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->transform.Position(), home);
  EXPECT_EQ(game.Find("SeagullModel")->transform.Position(),
            game.Find("Games")->FindByPath("MoveObjectsGame/Variant0/Path/W0")->transform.Position());

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
  Autoplayer autoplayer(game.engine, -1, 0, lines.get());
  game.engine.SetInputBackend(&autoplayer.Input());
  for (int frame = 0; frame < 60 * 60 && !controller->win && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
  }
  EXPECT_TRUE(controller->win) << autoplayer.Failure();
}

}  // namespace
}  // namespace sg
