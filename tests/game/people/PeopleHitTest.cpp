// Hits on townspeople: rescue rings in the save-people mission and poop projectiles in the throw-poop
// mission. The first hit counts once with the day's mission, copies its effect unrotated at the person,
// hides the target marker and changes the person's looks; later hits are ignored and left alone; a person
// without a marker is still caught; other missions' projectiles do nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/math/Euler.h"
#include "game/game_flow/GameController.h"
#include "game/people/PeopleScript.h"
#include "tests/game/people/PeopleFixture.h"

namespace sg {
namespace {

using namespace people_test;

// A thrown thing: a trigger ball with a body, parked far away (at x = parkX) until it is thrown.
json Projectile(std::string name, std::string tag, double parkX, json components = json::array()) {
  // No gravity, so a parked projectile stays where it is until a test moves it.
  components.push_back(Comp("RigidBody", {{"useGravity", false}}));
  components.push_back(Comp("SphereCollider", {{"radius", 0.3}, {"isTrigger", true}}));
  // Height 50 and z 100 keep it clear of the people near the origin; different parkX values keep
  // parked projectiles from touching each other.
  json o = Obj(name, {static_cast<float>(parkX), 50, 100}, components);
  o["tag"] = std::move(tag);
  return o;
}

// Both hit missions on the camera, each with an effect template to copy.
json HitMissions() {
  // Both entries are the same component type, told apart by `key`; having the two present lets a
  // test show that the other mission's count stays at 0. The PA paths need Effects() in the same
  // scene.
  return json::array(
      {Comp("PeopleTestMission", {{"key", "SavePeopleGame"}, {"PA", Ref("Effects/Bubbles")}}),
       Comp("PeopleTestMission",
            {{"key", "ThrowPoopGame"}, {"PA", Ref("Effects/Splash")}, {"body", "poop_body"}, {"face", "poop_face"}})});
}

json Effects() { return Obj("Effects", Vec3(0.0f), json::array(), {Obj("Bubbles"), Obj("Splash")}); }

class PeopleHitTest : public ::testing::Test {
 protected:
  // Returns a reference, so an unknown key throws rather than giving back null.
  PeopleTestMission& Mission(const char* key) {
    for (auto* m : game.Find("Main Camera")->GetComponents<PeopleTestMission>())
      if (m->key == key) return *m;
    throw std::runtime_error(std::string("no test mission ") + key);
  }
  // Puts the projectile on the person and lets physics report it.
  void Throw(const char* projectile, const char* person) {
    // Moving the transform stands in for a flight: the point 1 above the person's origin lies
    // inside SinglePerson's box, which spans 0 to 2 in height, and the six frames give physics
    // time to report the contact. The person must exist, as only the projectile is checked.
    SceneObject* p = game.Find(projectile);
    ASSERT_NE(p, nullptr) << projectile;
    p->transform.SetPosition(game.Find(person)->transform.Position() + Vec3(0, 1, 0));
    game.RunFrames(6);
  }
  // The target marker the aim missions copy under a person once it has picked its model; something else
  // may come after it.
  void AddMarker(const char* person) {
    // The extra Bubble keeps the marker from being the last child, so code that took the last
    // child for the marker would fail the tests.
    game.ActiveScene().CreateObject("ArrowButtomRed(Clone)", game.Find(person));
    game.ActiveScene().CreateObject("Bubble", game.Find(person));
  }
  std::vector<SceneObject*> Copies(const char* name) {
    // Matches the full name, so asking for "Bubbles(Clone)" leaves out the "Bubbles" template
    // itself.
    std::vector<SceneObject*> out;
    game.ActiveScene().ForEachObject([&](SceneObject& o) {
      if (o.name == name) out.push_back(&o);
    });
    return out;
  }

  TestGame game{7};
};

TEST_F(PeopleHitTest, ARescueRingCatchesTheFirstPersonItReachesOnce) {
  json swimmer = PersonGroup("Swimmer", 3);
  swimmer["position"] = {3.0, 0.0, 1.0};
  // Turned by 90 degrees so that a copy which took over the person's rotation would fail the
  // unrotated check.
  swimmer["rotation"] = {0.0, 90.0, 0.0};
  swimmer["components"].push_back(Comp("BoxCollider", {{"size", {2.0, 3.0, 2.0}}, {"isTrigger", true}}));
  // Copied after the collider is added, so the Bather has one too; it stands 9 units away, clear
  // of rings thrown at the Swimmer.
  json bather = swimmer;
  bather["name"] = "Bather";
  bather["position"] = {-6.0, 0.0, 1.0};
  std::vector<json> rings;
  for (const char* name : {"Ring1", "Ring2", "Ring3"})
    rings.push_back(Projectile(name, "SaveRing", 10.0 * static_cast<double>(rings.size()), {Comp("PeopleTestRing")}));
  Load(game, MissionScene("SavePeopleGame", {swimmer, bather, rings[0], rings[1], rings[2], Effects()}, HitMissions()));
  AddMarker("Swimmer");
  auto& people = *game.Find("Swimmer")->GetComponent<PeopleScript>();
  // Model 1 sits at child index 1, which is why the checks below read Child(1).
  ASSERT_EQ(people.nbr, 1);

  Throw("Ring1", "Swimmer");
  EXPECT_TRUE(people.isCatch);
  EXPECT_EQ(Mission("SavePeopleGame").touches, 1);
  EXPECT_EQ(Mission("ThrowPoopGame").touches, 0);
  const auto bubbles = Copies("Bubbles(Clone)");
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_LT(glm::distance(bubbles[0]->transform.Position(), Vec3(3, 0, 1)), 1e-5f) << "at the person";
  EXPECT_EQ(bubbles[0]->transform.EulerAngles(), Vec3(0)) << "unrotated";
  SceneObject& swimmerObject = *game.Find("Swimmer");
  EXPECT_FALSE(swimmerObject.FindChild("ArrowButtomRed(Clone)")->ActiveSelf()) << "the target marker is hidden";
  EXPECT_FALSE(swimmerObject.Child(0)->ActiveSelf());
  EXPECT_TRUE(swimmerObject.Child(1)->GetComponent<AnimationController>()->GetBool("Win"));
  EXPECT_EQ(game.Find("Ring1")->GetComponent<PeopleTestRing>()->reached, 1) << "the ring stays with the person";

  // This ring lands on a person already caught: the count, the effect copies and the ring's own
  // `reached` must all stay as they were.
  Throw("Ring2", "Swimmer");
  EXPECT_EQ(Mission("SavePeopleGame").touches, 1) << "a caught person counts once";
  EXPECT_EQ(Copies("Bubbles(Clone)").size(), 1u);
  EXPECT_EQ(game.Find("Ring2")->GetComponent<PeopleTestRing>()->reached, 0);

  Throw("Ring3", "Bather");
  EXPECT_TRUE(game.Find("Bather")->GetComponent<PeopleScript>()->isCatch) << "no marker, still caught";
  EXPECT_EQ(Mission("SavePeopleGame").touches, 2);
  EXPECT_EQ(Copies("Bubbles(Clone)").size(), 2u);
}

TEST_F(PeopleHitTest, APoopProjectileSoilsTheFirstPersonItHitsAndIsUsedUp) {
  json target = SinglePerson("Target");
  target["position"] = {2.0, 0.0, 3.0};
  target["rotation"] = {0.0, 90.0, 0.0};
  json lying = SinglePerson("Lying", {{"isFlat", true}});
  lying["position"] = {-6.0, 0.0, 3.0};
  Load(game, MissionScene("ThrowPoopGame",
                          {target, lying, Projectile("Poop1", "PoopProj", 0.0), Projectile("Poop2", "PoopProj", 10.0),
                           Projectile("Poop3", "PoopProj", 20.0), Effects()},
                          HitMissions()));
  AddMarker("Target");
  SceneObject& person = *game.Find("Target");
  auto& people = *person.GetComponent<PeopleScript>();

  Throw("Poop1", "Target");
  EXPECT_TRUE(people.isCatch);
  EXPECT_EQ(Mission("ThrowPoopGame").touches, 1);
  EXPECT_EQ(Mission("SavePeopleGame").touches, 0);
  EXPECT_EQ(game.Find("Poop1"), nullptr) << "the projectile is destroyed";
  const auto splashes = Copies("Splash(Clone)");
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_LT(glm::distance(splashes[0]->transform.Position(), Vec3(2, 0, 3)), 1e-5f) << "at the person";
  EXPECT_EQ(splashes[0]->transform.EulerAngles(), Vec3(0)) << "unrotated";
  EXPECT_FALSE(person.FindChild("ArrowButtomRed(Clone)")->ActiveSelf());
  SceneObject& model = *person.Child(0);
  EXPECT_TRUE(model.GetComponent<AnimationController>()->GetBool("Lose"));
  EXPECT_FALSE(person.GetComponent<AnimationController>()->GetBool("Lose"));
  // SinglePerson gives the Body two materials in this order: index 0 takes the mission's body
  // texture and index 1 its face texture, replacing "face_1".
  const auto& materials = model.Child(1)->GetComponent<SkinnedMeshRenderer>()->materials;
  EXPECT_EQ(materials.at(0).mainTexture, "poop_body");
  EXPECT_EQ(materials.at(1).mainTexture, "poop_face");

  Throw("Poop2", "Target");
  EXPECT_EQ(Mission("ThrowPoopGame").touches, 1);
  EXPECT_NE(game.Find("Poop2"), nullptr) << "a second projectile is not this person's to destroy";
  EXPECT_EQ(Copies("Splash(Clone)").size(), 1u);

  Throw("Poop3", "Lying");
  EXPECT_TRUE(game.Find("Lying")->GetComponent<PeopleScript>()->isCatch) << "a flat person without a marker counts too";
  EXPECT_EQ(Mission("ThrowPoopGame").touches, 2);
  EXPECT_EQ(game.Find("Poop3"), nullptr);
}

TEST_F(PeopleHitTest, OnlyTheDayMissionsOwnProjectileCounts) {
  struct Case {
    const char* startKey;  // the controller's key at start
    const char* hitKey;    // its key when the projectile arrives
    const char* tag;
    bool caught;
  };
  // The first three cases miss on the tag or the mission. The last one starts under FlyGame and
  // changes to ThrowPoopGame before the hit, so it passes only if the key is read when the
  // projectile arrives, not remembered from the start.
  const std::vector<Case> cases = {{"ThrowPoopGame", "ThrowPoopGame", "SaveRing", false},
                                   {"ThrowPoopGame", "ThrowPoopGame", "Untagged", false},
                                   {"SavePeopleGame", "SavePeopleGame", "PoopProj", false},
                                   {"FlyGame", "ThrowPoopGame", "PoopProj", true}};
  for (const Case& c : cases) {
    // A new game for each case, so neither a catch nor a log entry carries over to the next.
    TestGame g(7);
    Load(g,
         MissionScene(c.startKey, {SinglePerson("Target"), Projectile("Thing", c.tag, 0.0), Effects()}, HitMissions()));
    // Load has already run the people's first frame under startKey, so this change comes after
    // their start.
    GameController::Of(g.engine)->miniGame = c.hitKey;
    g.Find("Thing")->transform.SetPosition({0, 1, 0});
    g.RunFrames(6);
    const std::string what = std::string(c.tag) + " in " + c.hitKey;
    EXPECT_EQ(g.Find("Target")->GetComponent<PeopleScript>()->isCatch, c.caught) << what;
    // Caught and destroyed go together: a SaveRing in ThrowPoopGame leaves the person free and the
    // Thing still in the scene.
    EXPECT_EQ(g.Find("Thing") == nullptr, c.caught) << what;
    // Holds for ignored projectiles too, so the logging must not depend on the tag or the mission.
    EXPECT_TRUE(g.log.Contains("Coll")) << what;
    EXPECT_TRUE(g.log.Contains(std::string("Thing ") + c.tag)) << what << ": the entry is logged with name and tag";
  }
}

}  // namespace
}  // namespace sg
