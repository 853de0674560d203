// The townsperson's start, by mission key: which model of a group is shown, which idle pose is switched
// on and on which controller, the rescue freeze and the boat seating.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/physics/RigidBody.h"
#include "game/people/CharacterMovementController.h"
#include "game/people/HandItemController.h"
#include "game/people/PeopleScript.h"
#include "tests/game/people/PeopleFixture.h"

namespace sg {
namespace {

using namespace people_test;

// The names of the group's children that are shown.
std::vector<std::string> Shown(const SceneObject& group) {
  // Names come out in child order, and the tests compare whole lists, so an extra model left on
  // fails just as a missing one does.
  std::vector<std::string> out;
  for (int i = 0; i < group.ChildCount(); ++i)
    if (group.Child(i)->ActiveSelf()) out.push_back(group.Child(i)->name);
  return out;
}

// In a group of six, child 0 is Base, children 1 to 4 are the models and child 5 is Stand, so the
// draw may give 1 to 4. With two or three children only child 1 is left to draw, whatever the
// seed.
TEST(PeopleStartTest, AGroupShowsExactlyOneModelDrawnFromChildOneToTheOneBeforeLast) {
  struct Case {
    int children;
    std::set<int> draws;  // every nbr the seeds must produce, and nothing else
  };
  for (const Case& c : std::vector<Case>{{2, {1}}, {3, {1}}, {6, {1, 2, 3, 4}}}) {
    std::set<int> seen;
    // Seeds are fixed, so the outcome repeats from run to run. If the four models are drawn
    // evenly, the chance that forty draws miss one of them is about 4 * 0.75^40, or 0.00004.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      TestGame game(seed);
      Load(game, MissionScene("EscapeGame", {PersonGroup("Group", c.children)}));
      SceneObject& group = *game.Find("Group");
      const int nbr = group.GetComponent<PeopleScript>()->nbr;
      seen.insert(nbr);
      std::vector<std::string> expected = {"Base", "Model" + std::to_string(nbr)};
      if (c.children >= 3) expected.push_back("Stand");
      EXPECT_EQ(Shown(group), expected) << c.children << " children, seed " << seed;
    }
    // Comparing sets works both ways: an index outside the range fails, and so does a model that
    // no seed can reach.
    EXPECT_EQ(seen, c.draws) << c.children << " children";
  }
}

// A mission that does not choose leaves nbr at 0 and shows Model1. Child 1 is therefore also what
// an untouched group looks like, which is why the seed has to draw another one.
TEST(PeopleStartTest, OnlyTheGroupMissionsChooseAModel) {
  struct Case {
    const char* key;
    bool chooses;
  };
  const std::vector<Case> cases = {{"StealGame", true},      {"EscapeGame", true}, {"DrinkGame", true},
                                   {"SavePeopleGame", true}, {"BoatGame", true},   {"PoopGame", false},
                                   {"FlyGame", false},       {"", false}};
  for (const Case& c : cases) {
    TestGame game(7);  // with this seed a group of six draws a model other than child 1
    Load(game, MissionScene(c.key, {PersonGroup("Group", 6)}));
    SceneObject& group = *game.Find("Group");
    const int nbr = group.GetComponent<PeopleScript>()->nbr;
    if (c.chooses) {
      // Were nbr 1, the list below would equal the one of a mission that chooses nothing, and the
      // check would prove nothing. A change to the random draws can make another seed necessary.
      ASSERT_NE(nbr, 1) << c.key << ": pick a seed that draws another model";
      EXPECT_EQ(Shown(group), (std::vector<std::string>{"Base", "Model" + std::to_string(nbr), "Stand"})) << c.key;
    } else {
      EXPECT_EQ(nbr, 0) << c.key;
      EXPECT_EQ(Shown(group), (std::vector<std::string>{"Base", "Model1", "Stand"})) << c.key;
    }
    EXPECT_EQ(game.log.Count(c.key), 1) << "the person logs its mission key once: " << c.key;
  }
}

TEST(PeopleStartTest, TheIdlePoseGoesOnTheRightController) {
  // Self is the controller on the person, Model the one on its child 0. Nowhere means that neither
  // gets a pose.
  enum class Where { Self, Model, Nowhere };
  struct Case {
    const char* key;
    Where where;
  };
  const std::vector<std::string> poses = {"Phone", "Wave", "Sit"};
  for (const Case& c : std::vector<Case>{{"PoopGame", Where::Self},
                                         {"CanonGame", Where::Self},
                                         {"ThrowPoopGame", Where::Model},
                                         {"StealGame", Where::Nowhere},
                                         {"LoveGame", Where::Nowhere}}) {
    std::set<std::string> drawn;
    // Twelve seeds have to bring up all three poses for the check after the loop, so shortening
    // this range can make that check fail without any change to the script.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      TestGame game(seed);
      Load(game, MissionScene(c.key, {SinglePerson("Person", {{"Anim", poses}})}));
      SceneObject& person = *game.Find("Person");
      auto* self = person.GetComponent<AnimationController>();
      auto* model = person.Child(0)->GetComponent<AnimationController>();
      std::vector<std::string> onSelf, onModel;
      for (const std::string& p : poses) {
        if (self->GetBool(p)) onSelf.push_back(p);
        if (model->GetBool(p)) onModel.push_back(p);
      }
      // For Nowhere, on is the model's list and off the person's own, so the two emptiness checks
      // together still cover both controllers.
      const auto& on = c.where == Where::Self ? onSelf : onModel;
      const auto& off = c.where == Where::Self ? onModel : onSelf;
      EXPECT_TRUE(off.empty()) << c.key;
      if (c.where == Where::Nowhere) {
        EXPECT_TRUE(on.empty()) << c.key;
      } else {
        // Exactly one pose may be on, since two idle poses at once would compete. The assertion
        // also stops the test before on[0] is read from an empty list.
        ASSERT_EQ(on.size(), 1u) << c.key << ", seed " << seed;
        drawn.insert(on[0]);
      }
    }
    if (c.where != Where::Nowhere) {
      EXPECT_EQ(drawn.size(), poses.size()) << c.key << ": every pose of the list can be drawn";
    }
  }
}

// The fixture is given no pose list here. The log line has to name both the person and the empty
// list, and the start still goes on far enough to log the mission key once.
TEST(PeopleStartTest, APersonWithoutPosesIsLoggedAndStandsAsItIs) {
  TestGame game;
  Load(game, MissionScene("PoopGame", {SinglePerson("Person")}));
  EXPECT_TRUE(game.log.Contains("Person: no idle pose in Anim"));
  EXPECT_EQ(game.log.Count("PoopGame"), 1);
}

TEST(PeopleStartTest, TheRescueMissionPinsTheChosenModelInPlace) {
  TestGame game(7);
  // These components end up on each model of the group, so the bodies of the models that were not
  // drawn can be compared with the chosen one.
  const json body = json::array({Comp("RigidBody"), Comp("SphereCollider")});
  json group = PersonGroup("Swimmer", 6, json::object(), body);
  group["position"] = {0.0, 5.0, 0.0};
  Load(game, MissionScene("SavePeopleGame", {group}));
  SceneObject& swimmer = *game.Find("Swimmer");
  const int nbr = swimmer.GetComponent<PeopleScript>()->nbr;
  for (int i = 1; i <= 4; ++i) {
    // Only the drawn model is frozen; the others keep kFreezeNone, so a freeze applied to the
    // whole group would fail here.
    EXPECT_EQ(swimmer.Child(i)->GetComponent<RigidBody>()->constraints, i == nbr ? kFreezeAll : kFreezeNone) << i;
  }
  // The frozen flags alone do not show that physics obeys them, so a second of simulation must
  // leave the height at 5.
  game.RunFor(1.0);
  EXPECT_FLOAT_EQ(swimmer.Child(nbr)->transform.Position().y, 5.0f) << "a pinned person does not sink";
}

TEST(PeopleStartTest, TheBoatMissionSeatsTheChosenModel) {
  TestGame game(7);
  // Each body starts with kFreezeRotation, a value different from the seated one, so the test can
  // tell a model that was left alone from one that was changed.
  const json kit = json::array({Comp("RigidBody", {{"constraints", int(kFreezeRotation)}}),
                                Comp("CharacterMovementController"), Comp("HandItemController")});
  Load(game, MissionScene("BoatGame", {PersonGroup("Passenger", 6, json::object(), kit)}));
  SceneObject& passenger = *game.Find("Passenger");
  const int nbr = passenger.GetComponent<PeopleScript>()->nbr;
  for (int i = 1; i <= 4; ++i) {
    SceneObject& model = *passenger.Child(i);
    const bool seated = i == nbr;
    EXPECT_EQ(model.GetComponent<CharacterMovementController>()->Enabled(), !seated) << i;
    EXPECT_EQ(model.GetComponent<HandItemController>()->Enabled(), !seated) << i;
    // Seating replaces the constraints instead of adding to them: the seated body holds
    // kFreezePositionY alone, and kFreezeRotation is gone from it.
    EXPECT_EQ(model.GetComponent<RigidBody>()->constraints, seated ? kFreezePositionY : kFreezeRotation) << i;
    EXPECT_EQ(model.GetComponent<AnimationController>()->GetBool("Grounded"), seated) << i;
  }
}

}  // namespace
}  // namespace sg
