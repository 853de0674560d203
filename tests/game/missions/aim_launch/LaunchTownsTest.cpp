// The launch missions in the three towns' real scenes, every layout: each marked person stands on the
// screen where the camera sees them (no stall roof or parasol in the way), and, throwing poop, a finger
// can aim: near the people, a pixel of drag moves the line's landing by a few centimetres, not a metre.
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
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Filled by position in the lists at the end of the file, so the order of the fields matters. The
// defaults describe throw-poop: Town{1, "Egypt", 0} means day 2, a middle at 0.95 and four marked
// people.
struct Town {
  int location;
  const char* scene;
  int variant;
  const char* key = "ThrowPoopGame";
  int day = 2;           // the mission's day in the career
  float middle = 0.95f;  // height of a person's middle above their position
  size_t people = 4;     // marked people of the layout
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Town.
void PrintTo(const Town& town, std::ostream* out) {
  *out << town.key << " in " << town.scene << " variant " << town.variant;
}

class LaunchTownsTest : public ::testing::TestWithParam<Town> {
 protected:
  // The save is filled before the scene loads, and the checks on miniGame and kind prove that the
  // load picked the wanted mission and variant. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    const Town& town = GetParam();
    SeedCareer(game, town.day);
    game.save.SetInt(save_keys::kRetry, 1);
    game.save.SetInt(save_keys::kSceneSelect, town.location);
    game.save.SetInt(save_keys::VariantCounter(town.location, town.key), town.variant);
    ASSERT_EQ(game.LoadScene(town.scene), "");
    GameController* controller = GameController::Of(game.engine);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->miniGame, town.key);
    ASSERT_EQ(controller->kind, town.variant);
    LaunchDay(game);
    game.RunFrames(2);
    // Wrapped in std::string to compare the text, not the pointers. For the other missions
    // `mission` stays null.
    if (std::string(town.key) == "ThrowPoopGame") mission = controller->GetComponent<ThrowPoopGame>();
  }
  // Needs a non-null mission. ASSERT cannot be used in a function that returns a value, so a line
  // that never comes down is recorded as a failure and the origin is returned.
  Vec3 Landing() {
    const std::optional<Vec3> down = autoplay::WhereItComesDown(mission->lineRenderer->WorldPositions(), 0.95f);
    EXPECT_TRUE(down);
    return down.value_or(Vec3(0.0f));
  }

  TestGame game;
  ThrowPoopGame* mission = nullptr;
};

TEST_P(LaunchTownsTest, EveryMarkedPersonIsInSight) {
  const Vec3 eye = Camera::Main(game.engine)->Object().transform.Position();
  const std::vector<SceneObject*> marked = autoplay::MarkedPeople(game.engine);
  // Without this count, a scene with nobody marked would pass, as the loop would check nothing.
  EXPECT_EQ(marked.size(), GetParam().people);
  for (SceneObject* person : marked) {
    const Vec3 feet = person->transform.Position() + Vec3(0.0f, GetParam().middle, 0.0f);
    const Vec3 way = feet - eye;
    RaycastHit hit;
    // The ray stops 0.5 short of the person's middle, so a collider right around that point does
    // not count as an obstacle: at a distance of 20 it covers 19.5.
    const bool blocked =
        Raycast(game.engine, eye, glm::normalize(way), glm::length(way) - 0.5f, hit, kAllLayers, false);
    EXPECT_FALSE(blocked) << person->name << " is hidden behind " << (blocked ? hit.object->name : "");
    const Vec3 screen = Camera::Main(game.engine)->WorldToScreenPoint(feet);
    // A point behind the camera can still project inside the screen's borders, hence the check on
    // z. The margins are in pixels: on a screen 1080 wide, x must lie between 40 and 1040.
    EXPECT_TRUE(screen.z > 0 && screen.x > 40 && screen.x < game.engine.screenSize.x - 40 && screen.y > 200 &&
                screen.y < game.engine.screenSize.y - 300)
        << person->name << " is off the screen at " << screen.x << ", " << screen.y;
  }
}

// A suite of its own, so that the drag test is instantiated with the throw-poop towns alone; the
// other missions leave `mission` null.
class ThrowPoopDragTest : public LaunchTownsTest {};

TEST_P(ThrowPoopDragTest, APixelOfDragMovesTheLandingByAFewCentimetres) {
  ASSERT_TRUE(mission && mission->isStart);
  const Joystick& stick = *mission->variableJoystick;
  UiPlacement area;
  ASSERT_TRUE(UiRect::Place(stick.Object(), area));
  // The stick's area is in canvas units, while the pointer takes screen pixels.
  const Vec2 centre = CanvasMapping::ForScreen(game.engine.screenSize).ToScreen(area.Bounds().Centre());
  game.PointerDown(centre);
  game.RunFrames(1);
  const Vec3 still = Landing();
  // Both drags are measured from the centre and against the same `still`, so the second does not
  // add to the first.
  for (const Vec2 drag : {Vec2(20.0f, 0.0f), Vec2(0.0f, 20.0f)}) {
    game.input.PointerMove(centre + drag);
    game.RunFrames(1);
    // Over 20 pixels the bounds allow a shift of 0.4 to 0.8; the lower one fails a stick that does
    // not move the line.
    const float perPixel = glm::length(Landing() - still) / glm::length(drag);
    EXPECT_GE(perPixel, 0.02f) << "drag " << drag.x << ", " << drag.y;
    EXPECT_LE(perPixel, 0.04f) << "drag " << drag.x << ", " << drag.y;
  }
  game.PointerUp();
}

const auto kThrowPoopTowns = ::testing::Values(Town{0, "Game", 0}, Town{0, "Game", 1}, Town{1, "Egypt", 0},
                                               Town{1, "Egypt", 1}, Town{2, "NightGame", 0}, Town{2, "NightGame", 1});

// GoogleTest accepts only letters, digits and underscores here, and the names must differ within
// an instantiation: "ThrowPoopGameEgyptVariant1".
std::string Named(const ::testing::TestParamInfo<Town>& info) {
  return std::string(info.param.key) + info.param.scene + "Variant" + std::to_string(info.param.variant);
}

INSTANTIATE_TEST_SUITE_P(ThrowPoop, LaunchTownsTest, kThrowPoopTowns, Named);
INSTANTIATE_TEST_SUITE_P(ThrowPoop, ThrowPoopDragTest, kThrowPoopTowns, Named);
// The prefix differs from the one above because LaunchTownsTest is instantiated twice. The
// cannon's variant 1 spells out 0.95 just to reach the people field behind it.
INSTANTIATE_TEST_SUITE_P(
    Towns, LaunchTownsTest,
    ::testing::Values(
        Town{0, "Game", 0, "SavePeopleGame", 8, 0.3f, 3}, Town{0, "Game", 1, "SavePeopleGame", 8, 0.3f, 4},
        Town{1, "Egypt", 0, "SavePeopleGame", 8, 0.3f, 3}, Town{1, "Egypt", 1, "SavePeopleGame", 8, 0.3f, 4},
        Town{2, "NightGame", 0, "SavePeopleGame", 8, 0.3f, 3}, Town{2, "NightGame", 1, "SavePeopleGame", 8, 0.3f, 4},
        Town{0, "Game", 0, "CanonGame", 9}, Town{0, "Game", 1, "CanonGame", 9, 0.95f, 5},
        Town{1, "Egypt", 0, "CanonGame", 9}, Town{1, "Egypt", 1, "CanonGame", 9, 0.95f, 5},
        Town{2, "NightGame", 0, "CanonGame", 9}, Town{2, "NightGame", 1, "CanonGame", 9, 0.95f, 5}),
    Named);

}  // namespace
}  // namespace sg
