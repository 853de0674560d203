// Trigger and collision moments: which pairs report, from exact overlap; enter / stay / exit, also when a
// collider leaves; contact points and normals; ignored pairs and layers; when moments of explicit steps
// arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace physics_test;

// Builds small scenes whose probes append one text line per contact moment to a log, runs frames,
// and compares that log with the exact lines expected. Bodies and colliders are set up first, then
// time is run, then the log is cleared before the next phase so that a comparison covers just what
// follows. Table tests make a new game for each case, so no contact or ignore rule carries over.
// Runs folds neighbouring equal lines, which turns long stretches of stay moments into one entry
// with a count.
class ContactMomentsTest : public ::testing::Test {
 protected:
  ContactMomentsTest() { InstallPhysics(game.engine); }
  Scene& S() { return game.ActiveScene(); }
  // Only the lines a given object heard.
  std::vector<std::string> Heard(const std::string& object) const {
    std::vector<std::string> out;
    // The ": " after the name belongs to the prefix, so asking for "Zone" does not also match an
    // object called "Zone2", or lines where Zone is the other object.
    for (const auto& l : log)
      if (l.starts_with(object + ": ")) out.push_back(l);
    return out;
  }
  TestGame game;
  std::vector<std::string> log;
};

struct PairCase {
  const char* name;
  std::function<void(Scene&, std::vector<std::string>&)> build;
  std::function<void(TestGame&)> run;
  std::vector<std::string> zoneHears;  // runs of the moments heard by the object named "Zone"
};

TEST_F(ContactMomentsTest, PairsReportFromExactOverlapWhenABodyTakesPart) {
  const std::vector<PairCase> cases = {
      {"a falling body passes through a static trigger",
       [](Scene& s, auto& log) {
         // The zone spans y -0.5 to 0.5 and the ball has radius 0.25, so they overlap while the
         // ball's centre is between 0.75 and -0.75. Falling from y 2 it gets there after about 0.5
         // s and is out again after about 0.75 s, well inside the 2 s run.
         AddProbe(MakeBox(s, "Zone", {0, 0, 0}, {2, 1, 2}, true), log);
         AddBody(MakeBall(s, "Ball", {0, 2, 0}, 0.25f));
       },
       [](TestGame& g) { g.RunFor(2.0); },
       {"Zone: TriggerEnter Ball", "Zone: TriggerStay Ball x*", "Zone: TriggerExit Ball"}},
      {"a kinematic body's trigger sweeps over a sleeping body",
       [](Scene& s, auto& log) {
         MakeBox(s, "Ground", {0, -0.5f, 0}, {20, 1, 20});
         AddBody(MakeBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
         SceneObject& sweeper = s.CreateObject("Sweeper");
         // The zone hangs under the sweeper at y 1, so it spans y 0.5 to 1.5: it cuts the upper
         // half of the crate and never touches the ground, which would add lines of its own.
         sweeper.transform.localPosition = {-5, 1, 0};
         AddBody(sweeper, false, true);
         AddProbe(MakeBox(s, "Zone", {0, 0, 0}, {1, 1, 1}, true, &sweeper), log);
       },
       [](TestGame& g) {
         g.RunFor(3.0);  // the crate settles and falls asleep
         SceneObject& sweeper = *g.Find("Sweeper");
         // The sweeper goes from x -5 to 5 in moves of 0.1. Both boxes have half width 0.5, so
         // they overlap between x -1 and 1, about 20 moves. One big jump would carry the zone past
         // the crate with no step in between to see the overlap.
         for (int i = 0; i < 100; ++i) {
           sweeper.transform.localPosition.x += 0.1f;
           g.RunFrames(1);
         }
       },
       {"Zone: TriggerEnter Crate", "Zone: TriggerStay Crate x*", "Zone: TriggerExit Crate"}},
      {"static against static gives nothing",
       [](Scene& s, auto& log) {
         // The two boxes do overlap, from x 0 to 1, but neither has a RigidBody, and a pair
         // without one reports nothing.
         AddProbe(MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2}, true), log);
         MakeBox(s, "Wall", {0.5f, 0, 0}, {1, 1, 1});
       },
       [](TestGame& g) { g.RunFor(0.5); },
       {}},
      {"a ball past a box's edge, inside its bounding box, gives nothing",
       [](Scene& s, auto& log) {
         // The ball's bounding box starts at 1.15 - 0.2 = 0.95, inside the zone's edge at 1. The
         // nearest point of the ball is still outside: the vertical edge is sqrt(0.15² + 0.15²) =
         // 0.212 from its centre, more than the radius 0.2.
         AddProbe(MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2}, true), log);
         AddBody(MakeBall(s, "Ball", {1.15f, 3, 1.15f}, 0.2f));
       },
       [](TestGame& g) { g.RunFor(2.0); },
       {}},
      {"a body inside the bounding box but outside the shape gives nothing",
       [](Scene& s, auto& log) {
         // The centres pass each other at sqrt(0.85² + 0.85²) = 1.202, just over the radii's sum
         // of 1.2, while the bounding boxes overlap from 0.65 to 1. A test on bounds alone would
         // report this pair.
         AddProbe(MakeBall(s, "Zone", {0, 0, 0}, 1.0f, true), log);
         AddBody(MakeBall(s, "Ball", {0.85f, 3, 0.85f}, 0.2f));
       },
       [](TestGame& g) { g.RunFor(2.0); },
       {}},
  };
  for (const PairCase& c : cases) {
    TestGame g;
    InstallPhysics(g.engine);
    std::vector<std::string> heard;
    c.build(g.ActiveScene(), heard);
    c.run(g);
    std::vector<std::string> runs = Runs(heard);
    for (auto& r : runs)
      if (r.find(" x") != std::string::npos) r = r.substr(0, r.find(" x")) + " x*";
    EXPECT_EQ(runs, c.zoneHears) << c.name;
  }
}

// A ball resting inside a trigger zone (no gravity), then made to leave in one of three ways.
struct LeaveCase {
  const char* name;
  std::function<void(SceneObject& ball, Engine& engine)> leave;
  // What the ball itself hears. With just its collider off, the object is still active and hears
  // the exit; deactivated or destroyed it hears nothing, while the zone hears the exit in all
  // three cases.
  std::vector<std::string> ballHears;
  bool beforeNextStep;  // a destroy's exit arrives as the collider is deleted, at the end of the frame
};

TEST_F(ContactMomentsTest, LeavingEndsContactsWithExit) {
  const std::vector<LeaveCase> cases = {
      {"collider disabled",
       [](SceneObject& b, Engine&) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
       {"Ball: TriggerExit Zone"},
       false},
      {"object deactivated", [](SceneObject& b, Engine&) { b.SetActive(false); }, {}, false},
      {"object destroyed", [](SceneObject& b, Engine& e) { e.Destroy(&b); }, {}, true},
  };
  for (const LeaveCase& c : cases) {
    TestGame g;
    InstallPhysics(g.engine);
    std::vector<std::string> heard;
    AddProbe(MakeBox(g.ActiveScene(), "Zone", {0, 0, 0}, {2, 2, 2}, true), heard);
    SceneObject& ball = MakeBall(g.ActiveScene(), "Ball", {0, 0, 0}, 0.25f);
    AddBody(ball, false);
    AddProbe(ball, heard);
    g.RunFrames(3);
    // Three frames must give an enter and a stay on both sides. This proves that the contact
    // exists before it is broken, otherwise a missing exit could not be told from a missing
    // contact.
    ASSERT_EQ(Runs(heard).size(), 4u) << c.name << ": enter, then stays, on both sides";
    heard.clear();
    c.leave(ball, g.engine);
    // A frame of zero time still does its end-of-frame work, which separates an exit sent on
    // deletion from one that waits for the next step.
    g.engine.RunFrame(0.0);  // no physics step
    EXPECT_EQ(heard.empty(), !c.beforeNextStep) << c.name;
    g.RunFrames(3);
    std::vector<std::string> expected = c.ballHears;
    expected.push_back("Zone: TriggerExit Ball");
    // Which side hears first is not part of the check. Sorted, "Ball" comes before "Zone", which
    // is why the zone's line is pushed last into the expected list.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, expected) << c.name;
  }
}

TEST_F(ContactMomentsTest, ASceneLoadEndsContactsSilently) {
  AddProbe(MakeBox(S(), "Zone", {0, 0, 0}, {2, 2, 2}, true), log);
  SceneObject& ball = MakeBall(S(), "Ball", {0, 0, 0}, 0.25f);
  AddBody(ball, false);
  AddProbe(ball, log);
  game.RunFrames(3);
  // Without this the final check would also pass if the pair had never been in contact.
  ASSERT_FALSE(log.empty());
  log.clear();
  ASSERT_EQ(game.LoadInline(R"({"objects": [{"name": "Other"}]})"), "");
  game.RunFrames(2);
  EXPECT_TRUE(log.empty()) << "objects of a discarded scene hear nothing";
}

TEST_F(ContactMomentsTest, StayArrivesEveryStepAndReachesDisabledComponents) {
  ContactProbe& zone = AddProbe(MakeBox(S(), "Zone", {0, 0, 0}, {2, 2, 2}, true), log);
  zone.SetEnabled(false);
  AddBody(MakeBall(S(), "Ball", {0, 0, 0}, 0.25f), false);
  for (int i = 0; i < 30; ++i) game.engine.RunFrame(0.02);  // one physics step each
  // Thirty steps give one enter and 29 stays: the step that reports the enter does not report a
  // stay too.
  EXPECT_EQ(Runs(Heard("Zone")), (std::vector<std::string>{"Zone: TriggerEnter Ball", "Zone: TriggerStay Ball x29"}));
}

// A body asleep on the ground stays in contact without stay moments (a heap of settled bodies costs none);
// woken, it has them again, and the pair never left in between.
TEST_F(ContactMomentsTest, ABodyAsleepOnTheGroundHasNoStayUntilWoken) {
  AddProbe(MakeBox(S(), "Ground", {0, -0.5f, 0}, {10, 1, 10}), log);
  // The crate's bottom starts 0.1 above the ground, so the enter comes from a landing and not from
  // the starting position.
  SceneObject& crate = MakeBox(S(), "Crate", {0, 0.6f, 0}, {1, 1, 1});
  RigidBody& body = AddBody(crate);
  game.RunFor(4.0);  // it lands, settles and falls asleep (Bullet sleeps a body still for 2 s)
  ASSERT_EQ(Runs(Heard("Ground")).front(), "Ground: CollisionEnter Crate");
  log.clear();
  game.RunFor(1.0);
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(Runs(log));
  body.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::Impulse);
  game.RunFor(0.2);
  // 0.2 s at 0.02 s a step is 10 steps, hence x10.
  EXPECT_EQ(Runs(Heard("Ground")), (std::vector<std::string>{"Ground: CollisionStay Crate x10"}))
      << "woken and sliding: stays every step, no new enter";
}

TEST_F(ContactMomentsTest, CollisionsCarryContactsNormalsAndReachTheBodyObject) {
  MakeBox(S(), "Ground", {0, -0.5f, 0}, {10, 1, 10});
  AddProbe(*S().Find("Ground"), log);
  // The body sits on Crate and the collider on its child Shell. Both objects hear the contact, but
  // the ground is told of Shell, because the other side is named by its collider.
  SceneObject& crate = S().CreateObject("Crate");
  crate.transform.localPosition = {0, 2, 0};
  AddBody(crate);
  ContactProbe& body = AddProbe(crate, log);
  SceneObject& shell = MakeBox(S(), "Shell", {0, 0, 0}, {1, 1, 1}, false, &crate);
  ContactProbe& part = AddProbe(shell, log);
  ContactProbe& ground = *S().Find("Ground")->GetComponent<ContactProbe>();
  // Stops at the first moment heard, so lastCollision still holds the enter with its impact speed;
  // later stays would overwrite it.
  ASSERT_TRUE(game.RunUntil([&] { return !log.empty(); }, 2.0));

  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Crate: CollisionEnter Ground", "Ground: CollisionEnter Shell",
                                           "Shell: CollisionEnter Ground"}));
  for (ContactProbe* side : {&body, &part}) {
    const Collision& c = side->lastCollision;
    EXPECT_EQ(c.collider, S().Find("Ground")->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidBody, nullptr);
    EXPECT_EQ(c.thisCollider, shell.GetComponent<BoxCollider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
      EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "out of the ground, toward the crate";
      EXPECT_LT(p.separation, 0.0f);
      // The tolerance is the penetration depth itself: at a separation of -0.02 the point may lie
      // at most 0.02 from the ground's top at y 0.
      EXPECT_NEAR(p.point.y, 0.0f, -p.separation) << "between the surfaces";
      EXPECT_LE(std::abs(p.point.x), 0.51f);
    }
    // Velocity and normal are seen from the receiving side, so the ground gets both with the
    // opposite sign. A drop of 1.5 m ends at about 5.4 m/s, far beyond the bound of 1.
    EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the crate falls onto the ground";
  }
  const Collision& g = ground.lastCollision;
  EXPECT_EQ(g.rigidBody, crate.GetComponent<RigidBody>());
  EXPECT_NEAR(g.contacts.at(0).normal.y, -1.0f, 1e-3f);
  EXPECT_GT(g.relativeVelocity.y, 1.0f);

  log.clear();
  game.RunFor(1.0);
  // A single run means stays without a break; an exit and a new enter in between would split them
  // into more runs.
  EXPECT_EQ(Runs(Heard("Shell")).size(), 1u)
      << "a resting crate stays in contact: " << ::testing::PrintToString(Runs(log));
  log.clear();
  crate.transform.localPosition.y = 5.0f;
  game.RunFrames(3);
  EXPECT_EQ(Heard("Ground"), (std::vector<std::string>{"Ground: CollisionExit Shell"}));
}

TEST_F(ContactMomentsTest, TurningIntoATriggerSwapsTheContactKindAndFallsThrough) {
  SceneObject& plank = MakeBox(S(), "Plank", {0, -0.5f, 0}, {4, 1, 4});
  AddProbe(plank, log);
  SceneObject& crate = MakeBox(S(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
  AddBody(crate);
  game.RunFor(3.0);  // settled and asleep
  log.clear();
  // The first step ends the old kind of contact and begins the new one, in that order, and the
  // second gives the stay. The change must also wake the sleeping crate.
  crate.GetComponent<BoxCollider>()->isTrigger = true;
  game.RunFrames(3);  // two steps
  EXPECT_EQ(Runs(log), (std::vector<std::string>{"Plank: CollisionExit Crate", "Plank: TriggerEnter Crate",
                                                 "Plank: TriggerStay Crate"}));
  crate.GetComponent<BoxCollider>()->isTrigger = false;
  crate.transform.localPosition = {0, 0.5f, 0};
  game.RunFor(3.0);  // asleep again
  log.clear();
  // A static collider that goes wakes what rests on it.
  plank.GetComponent<BoxCollider>()->SetEnabled(false);
  game.RunFor(0.5);
  // Half a second of free fall is about 1.2 m, from y 0.5 to about -0.7. A crate left asleep would
  // still be at 0.5.
  EXPECT_LT(crate.transform.Position().y, -0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"Plank: CollisionExit Crate"}));
}

TEST_F(ContactMomentsTest, IgnoredPairsAndLayersPassThrough) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Collider& ball, Collider& floor)> ignore;
  };
  const std::vector<Case> cases = {
      {"collider pair", [](Engine&, Collider& a, Collider& b) { IgnoreCollision(a, b); }},
      {"layer pair",
       [](Engine& e, Collider& a, Collider& b) {
         // The ball is on layer 11 and the floor on 4, yet the rule is given as (4, 11), so the
         // order of the two layers must not matter. The layers change while the two are already
         // touching.
         a.Object().layer = 11;
         b.Object().layer = 4;
         IgnoreLayerCollision(e, 4, 11);
       }},
  };
  for (const Case& c : cases) {
    TestGame g;
    InstallPhysics(g.engine);
    std::vector<std::string> heard;
    SceneObject& floor = MakeBox(g.ActiveScene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    AddProbe(floor, heard);
    SceneObject& ball = MakeBall(g.ActiveScene(), "Ball", {0, 0.25f, 0}, 0.25f);
    AddBody(ball);
    g.RunFor(0.5);
    ASSERT_EQ(Runs(heard).front(), "Floor: CollisionEnter Ball") << c.name;
    heard.clear();
    c.ignore(g.engine, *ball.GetComponent<Collider>(), *floor.GetComponent<Collider>());
    g.RunFor(1.0);
    // The ignore rule has to end a contact that already exists. Falling freely for 1 s takes the
    // ball to about y -4.6; resting on the floor it would stay at 0.25.
    EXPECT_LT(ball.transform.Position().y, -2.0f) << c.name;
    EXPECT_EQ(heard, (std::vector<std::string>{"Floor: CollisionExit Ball"})) << c.name;
  }
}

// Steps the active world itself, as the launch missions do with automatic stepping off.
class Stepper : public Component {
 public:
  int perPhysicsStep = 1;
  int perFrame = 0;
  void OnPhysicsStep() override { Step(perPhysicsStep); }
  void OnFrame() override { Step(perFrame); }
  void Step(int n) {
    // Uses the fixed step length, so n steps here advance the world as far as n automatic ones.
    // With n of 0 the world is not touched.
    for (int i = 0; i < n; ++i) Object().GetScene().Physics()->Step(Time().fixedDeltaTime);
  }
};
SG_REGISTER_COMPONENT(Stepper, t) {}

TEST_F(ContactMomentsTest, ExplicitStepsDeliverAtThePhysicsStep) {
  game.engine.autoPhysics = false;
  ContactProbe& zone = AddProbe(MakeBox(S(), "Zone", {0, 0, 0}, {2, 2, 2}, true), log);
  AddBody(MakeBall(S(), "Ball", {0, 0, 0}, 0.25f), false);
  Stepper& stepper = S().CreateObject("Stepper").AddComponent<Stepper>();
  game.engine.RunFrame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone: TriggerEnter Ball"}));
  EXPECT_EQ(zone.lastStep, game.engine.time.physicsStepCount) << "in the physics step that stepped";

  // Steps taken in a frame (a preview) wait for the next physics step, one moment per step.
  log.clear();
  // In this frame the physics step takes no world step and OnFrame takes five, after delivery has
  // passed, so their moments are held back.
  stepper.perPhysicsStep = 0;
  stepper.perFrame = 5;
  game.engine.RunFrame(0.02);
  EXPECT_TRUE(log.empty());
  // Stops the stepping, so the five stays heard in the next frame can come only from the frame
  // before.
  stepper.perFrame = 0;
  game.engine.RunFrame(0.02);
  EXPECT_EQ(Runs(log), (std::vector<std::string>{"Zone: TriggerStay Ball x5"}));
}

}  // namespace
}  // namespace sg
