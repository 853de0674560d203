// The throw-poop mission in the three towns' real scenes, every layout: each marked person stands where
// the camera sees a shot land at their feet (no stall roof or hedge in the way), and a finger can aim:
// near the people, a pixel of drag moves the line's landing by a few centimetres, not by a metre.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "app/autoplay/LaunchSight.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/game_flow/GameController.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// One case of the suite. `location` goes into the save keys while `scene` is what gets loaded, so
// the two have to belong together.
struct Town {
  int location;
  const char* scene;
  int variant;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Town's namespace;
// without it a failing case prints its parameter as raw bytes.
void PrintTo(const Town& town, std::ostream* out) { *out << town.scene << " variant " << town.variant; }

class ThrowPoopTownsTest : public ::testing::TestWithParam<Town> {
 protected:
  // The save is written before the scene loads, and the checks after the load confirm the layout:
  // for Egypt variant 1 the key is "Scene1ThrowPoopGame" with value 1, and `kind` must come out as
  // 1. A failed ASSERT here keeps the test body from running, so the bodies use `mission` without
  // a null check.
  void SetUp() override {
    const Town& town = GetParam();
    SeedCareer(game, 2);
    game.save.SetInt("Retry", 1);
    game.save.SetInt("SceneSelect", town.location);
    game.save.SetInt("Scene" + std::to_string(town.location) + "ThrowPoopGame", town.variant);
    ASSERT_EQ(game.LoadScene(town.scene), "");
    GameController* controller = GameController::Of(game.engine);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->miniGame, "ThrowPoopGame");
    ASSERT_EQ(controller->kind, town.variant);
    LaunchDay(game);
    game.RunFrames(2);
    mission = controller->GetComponent<ThrowPoopGame>();
    ASSERT_TRUE(mission && mission->isStart);
  }
  // A line that never comes down is recorded as a failure and then read as the origin, so the
  // caller goes on without touching an empty optional.
  Vec3 Landing() {
    const std::optional<Vec3> down = autoplay::WhereItComesDown(mission->lineRenderer->WorldPositions(), 0.95f);
    EXPECT_TRUE(down);
    return down.value_or(Vec3(0.0f));
  }

  TestGame game;
  ThrowPoopGame* mission = nullptr;
};

TEST_P(ThrowPoopTownsTest, EveryMarkedPersonsFeetAreInSight) {
  const Vec3 eye = Camera::Main(game.engine)->Object().transform.Position();
  const std::vector<SceneObject*> marked = autoplay::MarkedPeople(game.engine);
  EXPECT_EQ(marked.size(), 4u);
  for (SceneObject* person : marked) {
    const Vec3 feet = person->transform.Position() + Vec3(0.0f, 0.95f, 0.0f);
    const Vec3 way = feet - eye;
    RaycastHit hit;
    // The ray stops 0.5 short of the target point, so a collider in that last stretch does not
    // count as cover.
    const bool blocked = Raycast(game.engine, eye, glm::normalize(way), glm::length(way) - 0.5f, hit, kAllLayers, false);
    EXPECT_FALSE(blocked) << person->name << " is hidden behind " << (blocked ? hit.object->name : "");
    const Vec3 screen = Camera::Main(game.engine)->WorldToScreenPoint(feet);
    // A positive z rules out points behind the camera, whose x and y could still look valid.
    EXPECT_TRUE(screen.z > 0 && screen.x > 40 && screen.x < game.engine.screenSize.x - 40 && screen.y > 200)
        << person->name << " is off the screen at " << screen.x << ", " << screen.y;
  }
}

TEST_P(ThrowPoopTownsTest, APixelOfDragMovesTheLandingByAFewCentimetres) {
  const Joystick& stick = *mission->variableJoystick;
  UiPlacement area;
  ASSERT_TRUE(UiRect::Place(stick.Object(), area));
  const Vec2 centre = CanvasMapping::ForScreen(game.engine.screenSize).ToScreen(area.Bounds().Centre());
  game.PointerDown(centre);
  game.RunFrames(1);
  // Taken with the finger resting on the centre. Both drags are positions off that same centre,
  // not steps added up, so each is compared with this one landing.
  const Vec3 still = Landing();
  for (const Vec2 drag : {Vec2(20.0f, 0.0f), Vec2(0.0f, 20.0f)}) {
    game.input.PointerMove(centre + drag);
    game.RunFrames(1);
    // With 20 pixels of drag the landing has to shift by 0.4 to 0.8 units: a shift of 0.6 gives
    // 0.03 per pixel, inside the band.
    const float perPixel = glm::length(Landing() - still) / glm::length(drag);
    EXPECT_GE(perPixel, 0.02f) << "drag " << drag.x << ", " << drag.y;
    EXPECT_LE(perPixel, 0.04f) << "drag " << drag.x << ", " << drag.y;
  }
  game.PointerUp();
}

INSTANTIATE_TEST_SUITE_P(Towns, ThrowPoopTownsTest,
                         ::testing::Values(Town{0, "Game", 0}, Town{0, "Game", 1}, Town{1, "Egypt", 0},
                                           Town{1, "Egypt", 1}, Town{2, "NightGame", 0}, Town{2, "NightGame", 1}),
                         [](const ::testing::TestParamInfo<Town>& info) {
                           // Parameter names may hold only letters, digits and underscores and
                           // must differ, as in "EgyptVariant1"; a scene name with a space would
                           // break the suite.
                           return std::string(info.param.scene) + "Variant" + std::to_string(info.param.variant);
                         });

}  // namespace
}  // namespace sg
