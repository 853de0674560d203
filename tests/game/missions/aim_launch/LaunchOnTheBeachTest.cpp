// The launch missions on the content beach, played by the autoplayer through input from the start
// button: every scene variant of each is won, a first play shows its tutorial for its first 1.5 s, and
// the camera rig ends on the mission's marker over the immediate start's parking place.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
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
  const char* cameraMarker;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.key << " variant " << play.variant; }

class LaunchOnTheBeachTest : public ::testing::TestWithParam<Play> {};

TEST_P(LaunchOnTheBeachTest, TheAutoplayerWinsThisVariantThroughInput) {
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
  for (int frame = 0; frame < 60 * 240 && !controller->win && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
    tutorialSeen = tutorialSeen || game.Find("TutoAim");
  }
  EXPECT_TRUE(controller->win) << autoplayer.Failure() << " after " << game.engine.time.time << " s";
  EXPECT_TRUE(tutorialSeen) << "a first play of the mission shows its tutorial";
  EXPECT_EQ(game.save.GetInt(*play.tuto), 2);
}

INSTANTIATE_TEST_SUITE_P(Missions, LaunchOnTheBeachTest,
                         ::testing::Values(Play{"ThrowPoopGame", 2, 0, &save_keys::kTutoThrowPoop, "CamThrowPoopPos"},
                                           Play{"ThrowPoopGame", 2, 1, &save_keys::kTutoThrowPoop, "CamThrowPoopPos"},
                                           Play{"SavePeopleGame", 8, 0, &save_keys::kTutoSavePeople, "CamSavePos"},
                                           Play{"SavePeopleGame", 8, 1, &save_keys::kTutoSavePeople, "CamSavePos"},
                                           Play{"CanonGame", 9, 0, &save_keys::kTutoCanon, "CamCanonPos"},
                                           Play{"CanonGame", 9, 1, &save_keys::kTutoCanon, "CamCanonPos"}),
                         [](const ::testing::TestParamInfo<Play>& info) {
                           return std::string(info.param.key) + "Variant" + std::to_string(info.param.variant);
                         });

}  // namespace
}  // namespace sg
