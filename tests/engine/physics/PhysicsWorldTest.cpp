// Worlds: one per scene with its own gravity, automatic and explicit stepping, the trajectory preview in a
// run-time scene's world, queries, shapes and their scale, copies, and the scene-file fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Euler.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace physics_test;

// Checks physics worlds by stepping them, through frames or by hand, and comparing positions,
// velocities and ray hits with values worked out from the scene's sizes. The active scene's world
// moves with the game's frames unless autoPhysics is off, while worlds of scenes made at run time
// move when Step is called on them. Queries read the current transforms, so several tests cast
// rays without running a frame first. The preview fixture builds on the same base and runs one
// launch in two worlds.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() { InstallPhysics(game.engine); }
  Scene& S() { return game.ActiveScene(); }
  // Looked up on every call and not kept, because a scene load replaces the active scene and a
  // stored reference would point to the old one's world.
  PhysicsWorld& World() { return *PhysicsWorld::Of(S()); }
  TestGame game;
};

TEST_F(PhysicsWorldTest, WorldsStepIndependentlyWithTheirOwnGravity) {
  Scene& extra = game.engine.CreateScene("Extra");
  PhysicsWorld& other = *PhysicsWorld::Of(extra);
  EXPECT_NE(&other, &World());
  RigidBody& here = AddBody(MakeBall(S(), "Here", {0, 0, 0}, 0.5f));
  RigidBody& there = AddBody(MakeBall(extra, "There", {0, 0, 0}, 0.5f));
  // Changes one world alone; the next line checks that the active scene's world keeps its default.
  other.SetGravity({0, 0, 5});
  EXPECT_EQ(World().Gravity(), Vec3(0, -9.81f, 0));

  game.RunFor(1.0);
  EXPECT_LT(here.GetTransform().Position().y, -4.0f);
  // Compared exactly, with no tolerance: a single step would already have moved the ball along z.
  EXPECT_EQ(there.GetTransform().Position(), Vec3(0.0f)) << "a run-time scene's world steps only when asked";

  other.Step(0.5f);
  // One step of 0.5 s at an acceleration of 5 gives 2.5. The y position stays exactly 0 because
  // this world's gravity has no y part.
  EXPECT_NEAR(there.Velocity().z, 2.5f, 1e-5f);
  EXPECT_EQ(there.GetTransform().Position().y, 0.0f);

  // The world gravity sets every world's, and those made later.
  SetGravity(game.engine, {0, -10, 0});
  // The engine-wide call overwrites even the gravity this world was given for itself above.
  EXPECT_EQ(other.Gravity(), Vec3(0, -10, 0));
  EXPECT_EQ(PhysicsWorld::Of(game.engine.CreateScene("Later"))->Gravity(), Vec3(0, -10, 0));
  ASSERT_EQ(game.LoadInline(R"({"objects": []})"), "");
  EXPECT_EQ(World().Gravity(), Vec3(0, -10, 0)) << "it survives a scene load";
}

TEST_F(PhysicsWorldTest, WithAutomaticSteppingOffOnlyExplicitStepsMove) {
  game.engine.autoPhysics = false;
  RigidBody& ball = AddBody(MakeBall(S(), "Ball", {0, 0, 0}, 0.5f));
  game.RunFor(1.0);
  EXPECT_EQ(ball.GetTransform().Position(), Vec3(0.0f));
  for (int i = 0; i < 10; ++i) World().Step(0.02f);
  // Ten steps of 0.02 s are 0.2 s, so the speed is -9.81 x 0.2 = -1.962.
  EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-4f);
  World().Step(0.0f);
  EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-4f) << "a step of no time does nothing";
}

// The trajectory preview: a launch copy moved into a private world and stepped ahead traces the same
// positions as the same launch in the main world, bounces on obstacle copies included.
class PreviewTest : public PhysicsWorldTest {
 protected:
  void SetUp() override {
    SetGravity(game.engine, {0, -10, 0});
    template_ = &MakeBall(S(), "Poop", {0, 2, 0}, 0.3f);
    template_->transform.SetEulerAngles({0, 90, 20});
    RigidBody& rb = AddBody(*template_, false);
    rb.mass = 0.5f;
    rb.drag = 0.3f;
    // Inactive, the template neither falls nor gets in the way of its own copies, which start at
    // the same place.
    template_->SetActive(false);
    obstacles_ = &S().CreateObject("Obstacles");
    MakeBox(S(), "Wall", {6, 1, 0}, {1, 6, 8}, false, obstacles_);
    MakeBox(S(), "Floor", {0, -1, 0}, {40, 1, 40}, false, obstacles_);
    // These exist in the main world alone. The real launch shares its world with ten more bodies
    // than the preview has, so matching paths also show that they do not influence it.
    for (int i = 0; i < 10; ++i) AddBody(MakeBall(S(), "Bystander" + std::to_string(i), {-10.0f - i, 0, 5}, 0.4f));
  }
  // Copy at the template's placement, scale x 0.8, gravity on, impulse k x w in own axes.
  SceneObject& Launch() {
    SceneObject& copy =
        game.engine.Instantiate(*template_, template_->transform.Position(), template_->transform.Rotation());
    // The copy comes from an inactive template, so it is switched on before its body gets the
    // impulse.
    copy.SetActive(true);
    copy.transform.localScale *= 0.8f;
    RigidBody& rb = *copy.GetComponent<RigidBody>();
    rb.useGravity = true;
    // The scaled down vector has length 0.8, so the impulse is 25 x 0.8 x 0.1 = 2, a speed of 4
    // for the mass of 0.5. Both launches must come through here, since any difference in the start
    // would show in the paths.
    const Vec3 w = copy.transform.Rotation() * (copy.transform.localScale * Vec3(0, -1, 0));
    rb.AddRelativeForce(25.0f * w * 0.1f, ForceMode::Impulse);
    return copy;
  }
  SceneObject* template_ = nullptr;
  SceneObject* obstacles_ = nullptr;
};

TEST_F(PreviewTest, PreviewCopySteppedInItsOwnWorldTracesTheRealLaunch) {
  Scene& preview = game.engine.CreateScene("Prediction");
  // The obstacles are copied and the copies moved, so the originals stay in the main world for the
  // real launch to bounce on.
  for (int i = 0; i < obstacles_->ChildCount(); ++i) {
    SceneObject& o = *obstacles_->Child(i);
    SceneObject& copy = game.engine.Instantiate(o, o.transform.Position(), o.transform.Rotation());
    game.engine.MoveToScene(copy, preview);
  }
  SceneObject& dummy = Launch();
  // The move comes after the impulse, so the body has to take its pending motion along into the
  // other world.
  game.engine.MoveToScene(dummy, preview);
  std::vector<Vec3> predicted;
  for (int i = 0; i < 120; ++i) {
    // Steps the preview world alone, with the same step length as the frames below. The main world
    // stands still meanwhile, as no frame is run.
    PhysicsWorld::Of(preview)->Step(game.engine.time.fixedDeltaTime);
    predicted.push_back(dummy.transform.Position());
  }
  game.engine.Destroy(&dummy);
  // The wall's near face is at 6 - 0.5 = 5.5 and the scaled ball has radius 0.24, so its centre
  // touches the wall at x 5.26.
  EXPECT_LT(predicted.back().x, 5.0f) << "it bounced off the wall";

  SceneObject& shot = Launch();
  std::vector<Vec3> real;
  for (int i = 0; i < 120; ++i) {
    // A frame of 0.02 s holds one physics step, which keeps index i at the same step in both
    // lists.
    game.engine.RunFrame(0.02);
    real.push_back(shot.transform.Position());
  }
  // Exact equality over 120 steps, 2.4 s in all. Even a rounding difference fails, and ASSERT
  // stops at the first step that differs.
  for (int i = 0; i < 120; ++i) ASSERT_EQ(real[i], predicted[i]) << "step " << i;
}

TEST_F(PhysicsWorldTest, RaycastFindsTheFirstColliderTriggersIncluded) {
  MakeBox(S(), "Far", {0, 0, 10}, {2, 2, 2});
  SceneObject& zone = MakeBox(S(), "Zone", {0, 0, 5}, {2, 2, 2}, true);
  SceneObject& near = MakeBall(S(), "Near", {0, 0, 2}, 0.5f);
  near.layer = 3;
  RaycastHit hit;
  // The direction has length 2, yet the distance is 2 - 0.5 = 1.5: it is measured in world units,
  // not in multiples of the direction.
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit));
  EXPECT_EQ(hit.object, &near);
  EXPECT_EQ(hit.collider, near.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidBody, nullptr);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, kAllLayers & ~(1u << 3)));
  EXPECT_EQ(hit.object, &zone) << "the layer mask skips Near, the trigger is hit";
  // The last argument leaves triggers out and the mask leaves Near out, so the ray goes on to Far,
  // whose front face is at z 10 - 1 = 9.
  ASSERT_TRUE(Raycast(game.engine, {0, 0, 0}, {0, 0, 1}, 100.0f, hit, kAllLayers & ~(1u << 3), false));
  EXPECT_EQ(hit.object->name, "Far");
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, 1.4f, hit)) << "out of reach";
  // Starts at the centre of Zone. Near lies behind the origin, so Far is the one left to hit.
  ASSERT_TRUE(World().Raycast({0, 0, 5}, {0, 0, 1}, 100.0f, hit));
  EXPECT_EQ(hit.object->name, "Far") << "the collider holding the origin is not hit";

  // A moved collider is where its transform says, before any step.
  near.transform.localPosition = {0, 0, 3};
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

// Bullet refreshes only awake objects' bounds: a body long asleep and a static collider moved by code are
// still met where they are.
TEST_F(PhysicsWorldTest, SleepingBodiesAndMovedStaticCollidersAreMetWhereTheyAre) {
  MakeBox(S(), "Ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& shelf = MakeBox(S(), "Shelf", {50, 1, 0}, {2, 1, 2});
  SceneObject& crate = MakeBox(S(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
  AddBody(crate);
  game.RunFor(4.0);  // the crate settles and falls asleep
  // Moved through its transform alone, from far outside the ground. With outdated bounds the ball
  // would miss the shelf and come to rest on the ground at y 0.25 instead of 1.5 + 0.25 = 1.75.
  shelf.transform.localPosition = {5, 1, 0};
  SceneObject& ball = MakeBall(S(), "Ball", {5, 3, 0}, 0.25f);
  AddBody(ball);
  SceneObject& brick = MakeBox(S(), "Brick", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
  AddBody(brick);
  game.RunFor(2.0);
  EXPECT_NEAR(ball.transform.Position().y, 1.75f, 0.05f) << "on the moved shelf, not through it";
  EXPECT_NEAR(brick.transform.Position().y, 1.25f, 0.05f) << "on the sleeping crate";
  RaycastHit hit;
  // The brick reaches 0.25 from the middle and the crate 0.5, so the ray at 0.1 meets the brick
  // and the one at -0.4 passes it and meets the crate.
  ASSERT_TRUE(World().Raycast({0.1f, 10, 0.1f}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.object, &brick);
  ASSERT_TRUE(World().Raycast({-0.4f, 10, -0.4f}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.object, &crate);
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsEveryTouchingColliderOnce) {
  SceneObject& body = S().CreateObject("Body");
  AddBody(body, false);
  MakeBall(S(), "PartA", {0.5f, 0, 0}, 0.3f).SetParent(&body);
  MakeBall(S(), "PartB", {-0.5f, 0, 0}, 0.3f).SetParent(&body);
  MakeBox(S(), "Zone", {0, 3, 0}, {1, 1, 1}, true);
  // The centres are sqrt(2² + 1.6²) = 2.56 apart and the radii add up to 2.1, so the shapes are
  // clear of each other although their bounding boxes overlap.
  MakeBall(S(), "Corner", {2.0f, 2.6f, 0}, 0.5f);  // its bounding box reaches the sphere, its shape does not
  SceneObject& masked = MakeBall(S(), "Masked", {0, -1, 0}, 0.5f);
  masked.layer = 7;

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->Object().name);
    // Sorted because the order of the results is not checked. Duplicates are kept, so a collider
    // reported twice would fail; the two parts of one body must both be listed.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(World().OverlapSphere({0, 1, 0}, 1.6f)),
            (std::vector<std::string>{"Masked", "PartA", "PartB", "Zone"}));
  EXPECT_EQ(names(OverlapSphere(game.engine, {0, 1, 0}, 1.6f, ~(1u << 7))),
            (std::vector<std::string>{"PartA", "PartB", "Zone"}));
}

TEST_F(PhysicsWorldTest, ShapesScaleWithTheirObject) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
    Vec3 scale;
    float fromAbove, fromSide;  // hit distances from 10 above and 10 to the +x side of the object
    float sideY = 0.0f;         // height of the side ray
  };
  // Each distance is 10 minus how far the scaled shape reaches. The sphere takes the largest scale
  // on all axes: radius 1 at scale (1, 3, 1) reaches 3 both ways, hence 7 and 7.
  const std::vector<Case> cases = {
      {"box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>().size = {2, 1, 1};
       },
       {1, 2, 1},
       9,
       9},
      {"offset box",
       [](SceneObject& o) {
         auto& b = o.AddComponent<BoxCollider>();
         // The centre scales too: y 1 becomes 2, and the half height 0.5 becomes 1, so the top is
         // at 3 and the distance 7. The box spans y 1 to 3, so a side ray at height 0 would pass
         // below it.
         b.center = {0, 1, 0};
         b.size = {1, 1, 1};
       },
       {1, 2, 1},
       7,
       9.5f,
       2.0f},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = 1; }, {1, 3, 1}, 7, 7},
      {"capsule along x",
       [](SceneObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         // Direction 0 lays the capsule along x, where half the height of 4 reaches 2. The y scale
         // of 2 acts on the radius, so the top is at 1.
         c.direction = 0;
         c.height = 4;
       },
       {1, 2, 1},
       9,
       8},
      {"mesh points",
       [](SceneObject& o) {
         // Six of the cube's eight corners. Both rays still meet the hull at the full extent,
         // since they land midway between two opposite corners of a face.
         o.AddComponent<MeshCollider>().points = {{-1, -1, -1}, {1, 1, 1},   {1, -1, -1},
                                                  {-1, 1, 1},   {-1, -1, 1}, {1, 1, -1}};
       },
       {2, 1, 1},
       9 - 0.01f,
       8 - 0.01f},
      // The drawn cylinder fills a 1 x 1 x 1 box; its hull keeps the 1 cm margin.
      {"mesh named cylinder",
       [](SceneObject& o) { o.AddComponent<MeshCollider>().mesh = "cylinder"; },
       {2, 1, 2},
       9.5f - 0.01f,
       9 - 0.01f},
  };
  for (const Case& c : cases) {
    TestGame g;
    InstallPhysics(g.engine);
    SceneObject& o = g.ActiveScene().CreateObject(c.name);
    o.transform.localScale = c.scale;
    c.add(o);
    RaycastHit above, side;
    PhysicsWorld& w = *PhysicsWorld::Of(g.ActiveScene());
    EXPECT_TRUE(w.Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, above)) << c.name;
    // The tolerance of 0.002 is smaller than the hull margin of 0.01, so a missing margin would
    // fail the mesh cases.
    EXPECT_NEAR(above.distance, c.fromAbove, 2e-3f) << c.name;
    EXPECT_TRUE(w.Raycast({10, c.sideY, 0}, {-1, 0, 0}, 100.0f, side)) << c.name;
    EXPECT_NEAR(side.distance, c.fromSide, 2e-3f) << c.name;
  }
  // A mesh collider with nothing to take a hull from says so once and touches nothing.
  SceneObject& o = S().CreateObject("Shapeless");
  o.AddComponent<MeshCollider>().mesh = "teapot";
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, hit));
  // The second cast gives the message another chance to appear, so the count of 1 shows that it is
  // not repeated.
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(game.log.Count("MeshCollider on \"Shapeless\" has no shape; it touches nothing"), 1);
}

TEST_F(PhysicsWorldTest, CopiesFallOnTheirOwnAndKeepTheirFields) {
  SceneObject& original = MakeBox(S(), "Crate", {0, 5, 0}, {1, 1, 1}, true);
  RigidBody& rb = AddBody(original, false);
  rb.mass = 3;
  rb.constraints = kFreezeRotation;
  // The original is in the running world before it is copied, so the copy has to get a body of its
  // own.
  game.RunFrames(1);
  SceneObject& copy = game.engine.Instantiate(original, {10, 5, 0}, Quat(1, 0, 0, 0));
  RigidBody& copied = *copy.GetComponent<RigidBody>();
  EXPECT_EQ(copied.mass, 3.0f);
  EXPECT_EQ(copied.constraints, kFreezeRotation);
  EXPECT_TRUE(copy.GetComponent<BoxCollider>()->isTrigger);
  copied.useGravity = true;
  game.RunFor(1.0);
  // Turning on the copy's gravity must not reach the original, which stays exactly where it was;
  // the copy falls about 4.9 m in the second.
  EXPECT_EQ(original.transform.Position(), Vec3(0, 5, 0));
  EXPECT_LT(copy.transform.Position().y, 1.0f);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({10, 20, 0}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.rigidBody, &copied);
}

TEST_F(PhysicsWorldTest, SceneFilesSetTheFields) {
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Crate", "position": [0, 3, 0], "scale": [2, 2, 2], "components": [
      {"type": "RigidBody", "fields": {"mass": 2.5, "useGravity": false, "isKinematic": false, "constraints": 126,
                                       "drag": 0.5, "angularDrag": 0.1}},
      {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": true}},
      {"type": "SphereCollider", "enabled": false, "fields": {"center": [0, 0, 0], "radius": 0.25}},
      {"type": "CapsuleCollider", "fields": {"center": [1, 0, 0], "radius": 0.2, "height": 1.5, "direction": 2}},
      {"type": "MeshCollider", "fields": {"mesh": "cone", "points": [], "convex": true}}
    ]}
  ]})"),
            "");
  SceneObject& crate = *game.Find("Crate");
  const RigidBody& rb = *crate.GetComponent<RigidBody>();
  EXPECT_EQ(rb.mass, 2.5f);
  EXPECT_FALSE(rb.useGravity);
  EXPECT_EQ(rb.constraints, kFreezeAll);
  EXPECT_EQ(rb.drag, 0.5f);
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->center, Vec3(0, 0.5f, 0));
  EXPECT_EQ(crate.GetComponent<CapsuleCollider>()->direction, 2);
  EXPECT_EQ(crate.GetComponent<MeshCollider>()->mesh, "cone");
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, hit));
  EXPECT_EQ(hit.collider, crate.GetComponent<BoxCollider>()) << "the disabled sphere is out of the world";
  // The object's scale of 2 puts the box's centre at 3 + 0.5 x 2 = 4 and makes its half height 1,
  // so its top is at 5.
  EXPECT_NEAR(hit.distance, 10.0f - 5.0f, 1e-3f);
}

}  // namespace
}  // namespace sg
