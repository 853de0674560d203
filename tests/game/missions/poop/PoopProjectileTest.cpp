// The cannon's shell: a splash counts each person once for the cannon mission, retags them, hides their
// marker and soils them; a direct touch soils without counting; the shell goes at its splash.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Physics.h"
#include "tests/game/missions/poop/PoopScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace poop_test;

// Stands in for the cannon mission, which counts the people its shells catch. Registered under the
// cannon's name only while the game has no cannon mission of its own.
class CannonStandIn : public Component {
 public:
  // Static because loading the scene creates the component, so the tests can read the count
  // without looking an instance up. It outlives each TestGame, which is why SetUp sets it back to
  // zero.
  static inline int touches = 0;
  void TouchPeople() { ++touches; }
};

const bool kStandInRegistered = [] {
  if (TypeRegistry::Instance().Find("CanonGame")) return false;
  TypeRegistry::Instance().Register<CannonStandIn>("CanonGame").Method("TouchPeople", &CannonStandIn::TouchPeople);
  return true;
}();

json Shell(const std::string& name, Vec3 position) {
  return Obj(name, position,
             {Comp("RigidBody", {{"mass", 0.5}}), Comp("SphereCollider", {{"radius", 0.15}}),
              Comp("PoopProjectile", {{"PoopExplode", Ref("PoopExplode")}, {"PoopExplodeSprite", Ref("PoopExplodeSprite")},
                                      {"Poopface", "poop_face"}, {"Poopbody", "poop_body"}, {"LoseAnim", {"Lose"}}})});
}

class PoopProjectileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test reads a counter that
    // nothing raises.
    if (!kStandInRegistered) GTEST_SKIP() << "the game's own CanonGame counts the shells; its tests cover this";
    CannonStandIn::touches = 0;
  }
  // Writes the save before loading the scene. The marker goes in as Marked's third child, so Body
  // stays child 1, where Soiled and Clean look for it. PoopDetect2 is a slab 1 thick around y 0,
  // so a shell of radius 0.15 dropped from y 4 meets its top after 4 - 0.5 - 0.15 = 3.35, about
  // 0.82 s at gravity 10.
  void Load(json extra) {
    ReturningPlayer(game, 2, 9, false);
    json marked = Person("Marked", {{0.6f, 0, 0}});
    marked["children"].push_back(Obj("ArrowButtomRed(Clone)", {0, 2.3f, 0}));
    json objects = {CameraRig({Comp("CanonGame")}), Obj("SeagullModel", {0, 30, 0}),
                    Hidden(Obj("PoopContainer", Vec3(0.0f), json::array(), {Obj("Variant0")})),
                    Obj("PoopDetect2", Vec3(0.0f), {Comp("BoxCollider", {{"isTrigger", true}, {"size", {60, 1, 60}}})}),
                    Hidden(Obj("PoopExplode")), Hidden(Obj("PoopExplodeSprite", {0, 0.03f, 0})),
                    marked, Person("Unmarked", {{-0.6f, 0, 0.3f}}), Person("Far", {{9, 0, 9}})};
    for (json& o : extra) objects.push_back(std::move(o));
    ASSERT_EQ(game.LoadInline(SceneText(objects)), "");
    SetGravity(game.engine, {0, -10, 0});
  }
  bool Soiled(const std::string& person) {
    const auto& materials = game.Find(person)->Child(1)->GetComponent<SkinnedMeshRenderer>()->materials;
    return materials[0].mainTexture == "poop_body" && materials[1].mainTexture == "poop_face";
  }
  // Clears the textures and nothing else. The tag and the Lose flag keep what the first splash
  // left, so Soiled turns true again only through a new soiling.
  void Clean(const std::string& person) {
    for (Material& m : game.Find(person)->Child(1)->GetComponent<SkinnedMeshRenderer>()->materials) m.mainTexture.clear();
  }

  TestGame game;
};

TEST_F(PoopProjectileTest, SplashCountsEachPersonOnceRetagsAndSoils) {
  Load({Shell("Shell", {0, 4, 0})});
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("Shell") == nullptr; }, 5.0)) << "the shell goes at its splash";
  EXPECT_EQ(CannonStandIn::touches, 2) << "both people in the splash";
  for (const char* name : {"Marked", "Unmarked"}) {
    EXPECT_EQ(game.Find(name)->tag, "Untagged") << name;
    EXPECT_TRUE(Soiled(name)) << name;
    EXPECT_TRUE(game.Find(name)->GetComponent<AnimationController>()->GetBool("Lose")) << name;
  }
  EXPECT_EQ(game.Find("ArrowButtomRed(Clone)"), nullptr) << "the marker is hidden";
  EXPECT_EQ(game.Find("Far")->tag, "People");
  EXPECT_FALSE(Soiled("Far"));
  EXPECT_NE(game.Find("PoopExplode(Clone)"), nullptr);
  // The clone is expected at the template's own height of 0.03, not at the height where the shell
  // ended.
  EXPECT_NEAR(game.Find("PoopExplodeSprite(Clone)")->transform.Position().y, 0.03f, 1e-4);
  EXPECT_EQ(game.haptics.pulses.back(), HapticPulse::Heavy);
}

TEST_F(PoopProjectileTest, ACaughtPersonIsNotCountedOrSoiledAgain) {
  Load({Shell("First", {0, 4, 0}), Hidden(Shell("Second", {0, 4, -0.6f}))});
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("First") == nullptr; }, 5.0));
  ASSERT_EQ(CannonStandIn::touches, 2);
  Clean("Marked");
  Clean("Unmarked");
  // Find passes over inactive objects, which the tests use to check that something is hidden, so
  // the hidden second shell has to be reached by walking the scene.
  game.ActiveScene().ForEachObject([](SceneObject& o) {
    if (o.name == "Second") o.SetActive(true);
  });
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("Second") == nullptr; }, 5.0));
  // The counter runs on from the first shell, so counting either person again would make it 3 or
  // more.
  EXPECT_EQ(CannonStandIn::touches, 2) << "retagged people no longer count";
  EXPECT_FALSE(Soiled("Marked"));
  EXPECT_FALSE(Soiled("Unmarked"));
}

// The balcony person's capsule spans y 5 to 6.8, so a shell starting at y 8 on the same vertical
// line must pass through it before it reaches the slab.
TEST_F(PoopProjectileTest, ADirectTouchSoilsWithoutCounting) {
  // The shell falls through a person on a balcony, out of reach of its splash on the ground below.
  Load({Person("Balcony", {{-9, 5, -9}}), Shell("Shell", {-9, 8, -9})});
  ASSERT_TRUE(game.RunUntil([&] { return game.Find("Shell") == nullptr; }, 5.0));
  EXPECT_TRUE(game.log.Contains("TouchPeopleT"));
  EXPECT_TRUE(Soiled("Balcony"));
  EXPECT_EQ(CannonStandIn::touches, 0);
  EXPECT_EQ(game.Find("Balcony")->tag, "People") << "still there to be caught by a splash";
}

}  // namespace
}  // namespace sg
