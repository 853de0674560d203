// The dragging missions on the content beach, played by the autoplayer through input from the start
// button: every scene variant of each is won on a first play, whose tutorial overlay shows, and the camera
// rig stands on the mission's marker.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

struct Play {
  const char* key;
  int day;          // its day in the career
  int variant;      // "Scene0" + key
  const char* tuto;
  int tutoDone;     // the least stage the win leaves stored
  const char* overlay;
  const char* cameraMarker;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.key << " variant " << play.variant; }

class DragOnTheBeachTest : public ::testing::TestWithParam<Play> {};

TEST_P(DragOnTheBeachTest, TheAutoplayerWinsThisVariantThroughInput) {
  const Play& play = GetParam();
  TestGame game(7);
  SeedCareer(game, play.day);
  game.save.SetInt("Retry", 1);
  game.save.SetInt(std::string("Scene0") + play.key, play.variant);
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
  EXPECT_GE(game.save.GetInt(play.tuto), play.tutoDone);
  EXPECT_EQ(game.engine.time.timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, DragOnTheBeachTest,
    ::testing::Values(Play{"GiveFoodGame", 5, 0, "TutoGiveFood", 3, "TutoGiveFood", "GiveFoodCamPos"},
                      Play{"MoveObjectsGame", 15, 0, "TutoMoveObjects", 3, "TutoMoveObjects", "CamMoveObjectsPos"},
                      Play{"MoveObjectsGame", 15, 1, "TutoMoveObjects", 3, "TutoMoveObjects", "CamMoveObjectsPos"},
                      Play{"SortItemsGame", 16, 0, "TutoSortItems", 2, "TutoSortItems", "SortItemsCamPos"},
                      Play{"SortItemsGame", 16, 1, "TutoSortItems", 2, "TutoSortItems", "SortItemsCamPos"}),
    [](const ::testing::TestParamInfo<Play>& info) {
      return std::string(info.param.key) + "Variant" + std::to_string(info.param.variant);
    });

}  // namespace
}  // namespace sg
