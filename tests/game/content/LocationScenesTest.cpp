// The three location scenes share one structure, so a mission is placed in each with one placement per
// variant: the controller's sixteen containers follow its list of keys, each holding "Variant0",
// "Variant1", ... and at most one last child that is never drawn. In every location every mission has a
// world in each variant, two where the mission reads `kind`, and the new towns' ground is solid where the
// seagull, the poop and the rescue rings come down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

const std::vector<std::string> kReadKind{"StealGame", "EscapeGame", "BananaGame", "FightGame", "MoveObjectsGame"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The children named Variant0, Variant1, ... in order; a failure for any other child but a last one.
std::vector<SceneObject*> Variants(SceneObject& container) {
  std::vector<SceneObject*> variants;
  for (int i = 0; i < container.ChildCount(); ++i) {
    SceneObject* child = container.Child(i);
    if (child->name == "Variant" + std::to_string(i)) variants.push_back(child);
    else EXPECT_EQ(i, container.ChildCount() - 1) << container.name << ": " << child->name << " among the variants";
  }
  return variants;
}

TEST(LocationScenes, EachHoldsAContainerForEveryMissionAsItsControllerLists) {
  for (const char* scene : {"Game", "Egypt", "NightGame"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    GameController* c = GameController::Of(game.engine);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->miniGames.size(), MissionKeys().size());
    ASSERT_EQ(c->Games.size(), c->miniGames.size());
    for (size_t i = 0; i < c->Games.size(); ++i) {
      SceneObject* container = c->Games[i].Get();
      ASSERT_NE(container, nullptr) << c->miniGames[i];
      EXPECT_EQ(container->name, c->miniGames[i]);
      EXPECT_NE(FindMission(c->miniGames[i]), nullptr) << c->miniGames[i] << " has no row in the mission table";
      EXPECT_EQ(container->Parent()->name, "Games");
      const std::vector<SceneObject*> variants = Variants(*container);
      EXPECT_GE(variants.size(), 1u) << container->name;
      for (SceneObject* v : variants) EXPECT_GT(v->ChildCount(), 0) << container->name << "/" << v->name << " is empty";
      if (Contains(kReadKind, container->name)) {
        EXPECT_GE(variants.size(), 2u) << container->name;
      }
    }
  }
}

TEST(LocationScenes, TheNewTownsAreSolidWhereThingsComeDown) {
  struct Spot {
    const char* where;
    Vec3 at;
    float height;
  };
  const Spot spots[] = {{"under the perch", {0.8f, 0, 17}, 0.0f}, {"square", {0, 0, 0}, 0.0f},
                        {"square corner", {-19.5f, 0, -19.5f}, 0.0f}, {"bank", {-10, 0, 20}, 0.0f},
                        {"behind the houses", {40, 0, -40}, 0.0f}, {"water", {4, 0, 40}, -0.12f}};
  for (const char* scene : {"Egypt", "NightGame"}) {
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "");
    for (const Spot& s : spots) {
      RaycastHit hit;
      ASSERT_TRUE(Raycast(game.engine, s.at + Vec3(0, 30, 0), {0, -1, 0}, 60.0f, hit, 1u << 0, false))
          << scene << ": " << s.where;
      EXPECT_NEAR(hit.point.y, s.height, 0.005f) << scene << ": " << s.where << " hit " << hit.object->name;
    }
  }
}

}  // namespace
}  // namespace sg
