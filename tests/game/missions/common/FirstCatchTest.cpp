// The sneaking missions' first plays on the real towns (the beach, Egypt, the night beach; both courses of
// each mission): a first play leaves room to learn before anyone can catch the bird, the goal stays on
// the screen, an attempt left alone ends, and the cage that ends a lost escape sits together over the bird
// and reads to the camera with the tutorial box gone.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/escape/EscapeGame.h"
#include "game/missions/steal/MoveOnPathScript.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

constexpr const char* kTowns[] = {"Game", "Egypt", "NightGame"};

struct Layout {
  int town;     // 0 the beach, 1 Egypt, 2 the night beach
  int variant;  // the course
  uint64_t seed;
};

std::string NameOf(const ::testing::TestParamInfo<Layout>& info) {
  return std::string(kTowns[info.param.town]) + "Course" + std::to_string(info.param.variant) + "Seed" +
         std::to_string(info.param.seed);
}

void PrintTo(const Layout& layout, std::ostream* out) { *out << NameOf({layout, 0}); }

std::vector<Layout> Layouts() {
  std::vector<Layout> layouts;
  for (int town : {0, 1, 2})
    for (int variant : {0, 1})
      for (uint64_t seed : {1, 2, 3}) layouts.push_back({town, variant, seed});
  return layouts;
}

// A player on `day` whose first play of `key` this is (its tutorial never shown), staged at once in the
// town, on the course given; start pressed.
GameController* FirstPlay(TestGame& game, const Layout& layout, int day, const char* key, const SaveKey& tuto) {
  SeedCareer(game, day);
  game.save.SetInt(save_keys::kRetry, 1);
  game.save.SetInt(save_keys::kSceneSelect, layout.town);
  game.save.SetInt(save_keys::SceneUnlock(layout.town), 1);
  game.save.SetInt(tuto, 0);
  game.save.SetInt(save_keys::VariantCounter(layout.town, key), layout.variant);
  std::ifstream file(std::string(SEAGULL_CONTENT_DIR) + "/scenes/" + kTowns[layout.town] + ".json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(game.LoadInline(text, kTowns[layout.town]), "");
  GameController* controller = GameController::Of(game.engine);
  if (!controller) return nullptr;
  EXPECT_EQ(controller->miniGame, key);
  EXPECT_EQ(controller->kind, layout.variant);
  LaunchDay(game);
  return controller;
}

bool OnScreen(TestGame& game, const SceneObject& object) {
  const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(object.transform.Position());
  return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= game.engine.screenSize.x && s.y <= game.engine.screenSize.y;
}

class EscapeFirstPlayTest : public ::testing::TestWithParam<Layout> {};

// Nobody taps: the pursuers catch the bird, never before 2.5 s (so the slowed tutorial, due 1 s in, has
// the screen for a while first), and always before the nest. The cage then rests over the bird, hook and
// text with it, and its "CAUGHT!" reads to the camera; the tutorial box is gone from the fail screen.
TEST_P(EscapeFirstPlayTest, TheFirstCatchLeavesRoomAndTheCageReadsOverTheBird) {
  TestGame game(GetParam().seed);
  GameController* controller = FirstPlay(game, GetParam(), 7, "EscapeGame", save_keys::kTutoEscape);
  ASSERT_NE(controller, nullptr);
  SceneObject& seagull = *game.Find("SeagullModel");
  const EscapeGame& escape = *seagull.GetComponent<EscapeGame>();
  ASSERT_TRUE(escape.isStart);
  const double start = game.engine.time.time;
  ASSERT_TRUE(game.RunUntil([&] { return !escape.isStart; }, 30.0));
  EXPECT_GE(game.engine.time.time - start, 2.5) << "caught too soon to learn";
  ASSERT_TRUE(game.RunUntil([&] { return controller->gameFinish; }, 5.0));
  EXPECT_FALSE(controller->win) << "a bird nobody helps never reaches the nest";
  EXPECT_FALSE(game.Find("Canvas")->FindByPath("EscapeHud/TutoEscape")->ActiveSelf());
  SceneObject* cage = seagull.FindChild("Cage(Clone)");
  ASSERT_NE(cage, nullptr);
  game.RunFor(1.0);
  const Vec3 bars = cage->Child(0)->transform.Position(), hook = cage->Child(1)->transform.Position();
  const Vec3 text = cage->Child(2)->transform.Position(), feet = seagull.transform.Position();
  EXPECT_NEAR(glm::length(Vec3(bars.x - feet.x, 0.0f, bars.z - feet.z)), 0.2f, 0.05f) << "round the bird";
  EXPECT_NEAR(bars.y - feet.y, 0.4f, 0.05f) << "resting on the ground";
  EXPECT_NEAR(hook.y - bars.y, 0.52f, 0.02f) << "the hook on the bars' roof";
  EXPECT_NEAR(text.y - bars.y, 0.85f, 0.1f) << "the text over the bars";
  EXPECT_TRUE(cage->Child(2)->ActiveSelf());
  const Vec3 fromCamera = text - Camera::Main(game.engine)->Object().transform.Position();
  EXPECT_GT(glm::dot(glm::normalize(Vec3(fromCamera.x, 0.0f, fromCamera.z)), cage->transform.Forward()), 0.7f)
      << "the camera looks along the text's forward: it reads, not mirrored";
}

INSTANTIATE_TEST_SUITE_P(Towns, EscapeFirstPlayTest, ::testing::ValuesIn(Layouts()), NameOf);

class StealFirstPlayTest : public ::testing::TestWithParam<Layout> {};

// Holding from the first moment the bird may move: nobody can see it for 2.4 s, and the food stays on
// the screen the whole walk, round every bend, until the walk ends; RESTART shows while the sneak is on.
TEST_P(StealFirstPlayTest, AHeldFingerHasRoomAndKeepsTheFoodInView) {
  TestGame game(GetParam().seed);
  GameController* controller = FirstPlay(game, GetParam(), 3, "StealGame", save_keys::kTutoSteal);
  ASSERT_NE(controller, nullptr);
  const MoveOnPathScript& steal = *game.Find("SeagullModel")->GetComponent<MoveOnPathScript>();
  ASSERT_TRUE(game.RunUntil([&] { return steal.isStart; }, 6.0));
  EXPECT_TRUE(game.Find("Canvas")->FindByPath("StealHud/Restart")->ActiveSelf());
  const SceneObject& food = *game.Find("FoodToCatch");
  game.RunFor(0.5);  // the camera settles behind the bird
  game.PointerDown({540, 700});
  const double from = game.engine.time.time;
  int frames = 0, hidden = 0;
  while (steal.isStart && game.engine.time.time - from < 20.0) {
    game.RunFrames(1);
    ++frames;
    hidden += OnScreen(game, food) ? 0 : 1;
  }
  EXPECT_GE(game.engine.time.time - from, 2.4) << "seen within the first steps";
  EXPECT_EQ(hidden, 0) << "of " << frames << " frames";
  game.PointerUp();
  ASSERT_TRUE(game.RunUntil([&] { return controller->gameFinish; }, 4.0));
  EXPECT_FALSE(game.Find("Canvas")->FindByPath("StealHud/Restart")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Towns, StealFirstPlayTest, ::testing::ValuesIn(Layouts()), NameOf);

}  // namespace
}  // namespace sg
