// The beach town's content as the game relies on it: the prefabs load cleanly, the town's ground is solid
// everywhere the seagull and the poop come down, the square stays open for the upgrades, the townspeople
// are built as the single-person layout the missions reach into, their poses follow their flags, and the
// seagull stands on the ground, keeps upright and flaps when it flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using fixture::json;
using fixture::Placed;
using fixture::SceneText;

// The entry sets no name, yet a test below looks the town up as "Town", so that name has to come
// with the prefab.
const json kTown = {{"prefab", "BeachTown"}};

// Starts inside out, with min at the largest float and max at the lowest, so the first point added
// replaces both. One point sets all three axes, which is why looking at x alone is enough to tell
// an empty box.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};
  bool Empty() const { return min.x > max.x; }
};

// Adds the world box around the object's own drawn meshes.
void AddOwnBounds(const SceneObject& o, Bounds& b) {
  for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
    const MeshData* mesh = r->Mesh();
    if (!mesh) continue;
    // The bits of `corner` pick the side on each axis: 5 is binary 101, so it takes the maximum x,
    // the minimum y and the maximum z. All eight corners are transformed because under a rotation
    // any of them can become the outermost; the box may then be somewhat larger than the mesh.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local(corner & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                       corner & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                       corner & 4 ? mesh->boundsMax.z : mesh->boundsMin.z);
      const Vec3 world = o.transform.TransformPoint(local);
      b.min = glm::min(b.min, world);
      b.max = glm::max(b.max, world);
    }
  }
}

// The world box around every drawn mesh of the object and its active children.
void AddBounds(const SceneObject& o, Bounds& b) {
  // An inactive object ends the walk for its whole subtree. AddOwnBounds has no such check, so a
  // caller that uses it directly also measures hidden objects.
  if (!o.ActiveInHierarchy()) return;
  AddOwnBounds(o, b);
  for (int i = 0; i < o.ChildCount(); ++i) AddBounds(*o.Child(i), b);
}

Bounds BoundsOf(const SceneObject& o) {
  Bounds b;
  AddBounds(o, b);
  return b;
}

// Every warning and error the content caused.
std::vector<std::string> Complaints(const LogCapture& log) {
  // Returns the texts rather than a count, so comparing with an empty list prints the offending
  // messages when a test fails.
  std::vector<std::string> out;
  for (const LogCapture::Line& line : log.Lines())
    if (line.level != LogLevel::Info) out.push_back(line.text);
  return out;
}

const char* const kPeople[] = {"Person", "Person2", "Person3", "Person4", "PersonFlat"};

TEST(TownContent, EveryPrefabAndPreviewLoadsAndPlaysWithoutComplaint) {
  for (const char* prefab : {"BeachTown", "Person", "Person2", "Person3", "Person4", "PersonFlat", "Seagull", "Food"}) {
    // A new game for each prefab keeps the log separate, so a complaint belongs to the prefab
    // named in the failure. The second of play brings out messages that only updates cause, which
    // a clean load would not show.
    TestGame game;
    ASSERT_EQ(game.LoadInline(SceneText({Placed(prefab, "Thing", {0, 0, 0})})), "") << prefab;
    game.RunFor(1.0);
    EXPECT_EQ(Complaints(game.log), std::vector<std::string>{}) << prefab;
  }
  for (const char* scene : {"TownPreview", "TownCloseUp"}) {
    TestGame game;
    ASSERT_EQ(game.LoadScene(scene), "") << scene;
    game.RunFor(3.5);  // past the cheering clip, which then hands back to the idle state
    EXPECT_EQ(Complaints(game.log), std::vector<std::string>{}) << scene;
  }
}

class TownGround : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can rely on a
  // loaded town.
  void SetUp() override { ASSERT_EQ(game.LoadInline(SceneText({kTown})), ""); }
  TestGame game;
};

TEST_F(TownGround, IsSolidAtGroundLevelWhereverThingsComeDown) {
  struct Spot {
    const char* where;
    Vec3 at;
    float height;
  };
  const Spot spots[] = {{"square centre", {0, 0, 0}, 0.0f},
                        {"square corner", {-19.5f, 0, -19.5f}, 0.0f},
                        {"square by the sand", {17, 0, 14}, 0.0f},
                        {"road", {22.4f, 0, 0}, 0.0f},
                        {"sand", {-10, 0, 20}, 0.0f},
                        {"wet sand", {30, 0, 24.8f}, 0.0f},
                        {"behind the houses", {40, 0, -40}, 0.0f},
                        {"sea", {0, 0, 60}, -0.12f}};
  for (const Spot& s : spots) {
    RaycastHit hit;
    // The ray runs from 30 above the spot to 30 below it, so a roof or prop over the spot is met
    // first and fails the height check. It is an assert because the lines after it read `hit`.
    ASSERT_TRUE(Raycast(game.engine, s.at + Vec3(0, 30, 0), {0, -1, 0}, 60.0f, hit, 1u << 0, false)) << s.where;
    EXPECT_NEAR(hit.point.y, s.height, 0.005f) << s.where;
    EXPECT_FALSE(hit.collider->isTrigger) << s.where;
    EXPECT_EQ(hit.object->layer, 0) << s.where;
  }
}

TEST_F(TownGround, LeavesTheSquareOpenForTheUpgrades) {
  const SceneObject* town = game.Find("Town");
  ASSERT_NE(town, nullptr);
  std::vector<std::string> inTheWay;
  // A stack of objects still to visit, walked without recursion; the order doesn't matter.
  // Inactive objects are visited too, so they count towards the total and may block the square.
  std::vector<const SceneObject*> open{town};
  int objects = 0;
  while (!open.empty()) {
    const SceneObject* o = open.back();
    open.pop_back();
    ++objects;
    for (int i = 0; i < o->ChildCount(); ++i) open.push_back(o->Child(i));
    Bounds b;
    AddOwnBounds(*o, b);
    if (b.Empty()) continue;
    // Paving and kerbs lie flat; anything standing taller inside x, z -17..17 would block an upgrade.
    const bool inside = b.max.x > -17 && b.min.x < 17 && b.max.z > -17 && b.min.z < 17;
    // An overlap test, not containment: a house spanning x 16 to 22 counts because its near side
    // is below 17, while one starting exactly at 17 does not. Something whose underside is at 6 or
    // higher passes as overhead.
    if (inside && b.max.y > 0.2f && b.min.y < 6.0f) inTheWay.push_back(o->name);
  }
  EXPECT_EQ(inTheWay, std::vector<std::string>{});
  // NOTE: every object is a draw call on the phone; a few hundred keep the frame short.
  EXPECT_LE(objects, 450);
}

class TownPerson : public ::testing::TestWithParam<const char*> {};

TEST_P(TownPerson, IsBuiltAsTheSinglePersonLayout) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(SceneText({Placed(GetParam(), "Someone", {0, 0, 0})})), "");
  game.RunFrames(2);
  SceneObject* p = game.Find("Someone");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tag, "People");
  EXPECT_EQ(p->layer, 11);
  ASSERT_NE(p->GetComponent<RigidBody>(), nullptr);
  EXPECT_TRUE(p->GetComponent<RigidBody>()->isKinematic);
  EXPECT_NE(p->GetComponent<CapsuleCollider>(), nullptr);
  EXPECT_NE(p->GetComponent<AnimationController>(), nullptr);
  ASSERT_GE(p->ChildCount(), 2);
  auto* skin = p->Child(1)->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr) << "child 1 carries the skin the poop soils";
  ASSERT_EQ(skin->materials.size(), 2u);
  EXPECT_EQ(skin->materials[0].mainTexture, "") << "material 0 is the plain colour the poop texture replaces";
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: "face_2" gives 0, while a name with "face_" further in gives npos.
  EXPECT_EQ(skin->materials[1].mainTexture.rfind("face_", 0), 0u) << skin->materials[1].mainTexture;

  const Bounds b = BoundsOf(*p);
  const bool flat = std::string(GetParam()) == "PersonFlat";
  EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << "feet (or back) on the ground";
  if (flat) {
    EXPECT_LT(b.max.y, 0.45f);
    EXPECT_GT(b.max.z - b.min.z, 1.5f) << "lying along its own z";
  } else {
    EXPECT_GT(b.max.y, 1.62f);
    EXPECT_LT(b.max.y, 1.82f);
  }
  // The body collider wraps the figure, so the poop's splash and direct hits find it.
  RaycastHit hit;
  // No ground is loaded here, so the ray can only meet the person. Expecting the root object
  // itself means the collider must sit on the root and not on a child.
  const Vec3 middle = 0.5f * (b.min + b.max);
  ASSERT_TRUE(Raycast(game.engine, middle + Vec3(0, 5, 0), {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.object, p);
}

// Gives one test per name in kPeople, so a look added there is checked without further code. A
// second lying figure would need the `flat` condition widened, as that compares the exact name.
INSTANTIATE_TEST_SUITE_P(Looks, TownPerson, ::testing::ValuesIn(kPeople));

class PersonAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game.LoadInline(SceneText({Placed("Person", "Someone", {0, 0, 0})})), "");
    game.RunFrames(1);
    person = game.Find("Someone");
    anim = person->GetComponent<AnimationController>();
  }
  // Angles are in degrees and relative to the parent. The path is looked up on every call, so it
  // must exist in the prefab.
  Vec3 Euler(const char* path) { return person->FindByPath(path)->transform.LocalEulerAngles(); }
  TestGame game;
  SceneObject* person = nullptr;
  AnimationController* anim = nullptr;
};

TEST_F(PersonAnimation, EachFlagEntersItsStateAndClearingItReturnsToIdle) {
  const struct {
    const char* flag;
    const char* state;
  } table[] = {{"Phone", "Phone"}, {"Wave", "Wave"},   {"Dance", "Dance"}, {"Sit", "Sit"},        {"Lie", "Lie"},
               {"Lose", "Lose"},   {"Lose1", "Lose1"}, {"Lose2", "Lose2"}, {"Disgust", "Disgust"}};
  // Each row starts from the idle state the previous one returned to, so a flag that fails to
  // clear also disturbs the rows after it.
  for (const auto& row : table) {
    anim->SetBool(row.flag, true);
    game.RunFrames(2);
    EXPECT_EQ(anim->CurrentState(), row.state) << row.flag;
    anim->SetBool(row.flag, false);
    game.RunFrames(2);
    EXPECT_EQ(anim->CurrentState(), "Idle") << row.flag;
  }
  // The flag has the name of the resting state: setting it must change nothing and, by the check
  // below, log nothing.
  anim->SetBool("Idle", true);
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(Complaints(game.log), std::vector<std::string>{});
}

TEST_F(PersonAnimation, LeavingAPoseGivesBackTheRestingFigure) {
  // Taken after one frame of the idle state, not from the bare prefab, so the resting values may
  // already hold a little sway. The comparisons at the end therefore allow a tolerance.
  const Vec3 restArm = Euler("Body/Torso/ArmR");
  const Vec3 restHead = person->FindByPath("Head")->transform.localPosition;
  anim->SetBool("Phone", true);
  game.RunFor(0.5);
  EXPECT_TRUE(person->FindByPath("Body/Torso/ArmR/Elbow/Hand/Phone")->ActiveSelf()) << "the phone shows in its pose";
  EXPECT_GT(glm::length(Euler("Body/Torso/ArmR") - restArm), 20.0f) << "the arm is up at the ear";
  // Both flags change before the next frame, so the figure is never given a frame with no pose
  // flag set. The phone must still be hidden when one pose replaces the other.
  anim->SetBool("Phone", false);
  anim->SetBool("Lose1", true);  // bent over, the head far forward
  game.RunFor(0.5);
  EXPECT_FALSE(person->FindByPath("Body/Torso/ArmR/Elbow/Hand/Phone")->ActiveSelf());
  EXPECT_GT(glm::length(person->FindByPath("Head")->transform.localPosition - restHead), 0.1f);
  anim->SetBool("Lose1", false);
  game.RunFor(0.5);
  EXPECT_LT(glm::length(person->FindByPath("Head")->transform.localPosition - restHead), 0.02f);
  const Vec3 arm = Euler("Body/Torso/ArmR");
  for (int axis = 0; axis < 3; ++axis) {
    // Compares angles round the circle: 359 against 1 differs by 358, and the smaller of 358 and
    // 360 - 358 is 2. A plain difference would fail for a nearly identical pose.
    const float d = std::fmod(std::abs(arm[axis] - restArm[axis]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 6.0f) << "axis " << axis << ": only the idle sway is left";
  }
}

TEST_F(PersonAnimation, TheWinTriggerCheersForAWhileButNotOnceSoiled) {
  anim->SetBool("Phone", true);
  game.RunFrames(2);
  anim->SetTrigger("Win");
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Cheer");
  game.RunFor(3.2);
  EXPECT_EQ(anim->CurrentState(), "Phone") << "back to the pose its flag holds";

  // Phone is still set, so Disgust has to win over that pose as well as keep the trigger from
  // starting a cheer.
  anim->SetBool("Disgust", true);
  game.RunFrames(2);
  anim->SetTrigger("Win");
  game.RunFor(0.5);
  EXPECT_EQ(anim->CurrentState(), "Disgust");
  EXPECT_EQ(Complaints(game.log), std::vector<std::string>{});
}

TEST(TownFlatPerson, LiesOnItsTowelWhateverPoseItIsGiven) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(SceneText({Placed("PersonFlat", "Sunbather", {0, 0, 0})})), "");
  game.RunFrames(2);
  SceneObject* p = game.Find("Sunbather");
  auto* anim = p->GetComponent<AnimationController>();
  EXPECT_EQ(anim->CurrentState(), "Lie");
  EXPECT_EQ(p->GetComponent<CapsuleCollider>()->direction, 2);
  anim->SetBool("Idle", true);  // the idle pose a mission may draw for it
  game.RunFor(0.5);
  EXPECT_EQ(anim->CurrentState(), "Lie");
  EXPECT_LT(p->FindByPath("Head")->transform.Position().y, 0.4f);
}

class TownSeagull : public ::testing::Test {
 protected:
  // Called by each test rather than from SetUp, so the test chooses the place. `gull` and `anim`
  // are null until then, and both point into `game`.
  void Load(Vec3 at) {
    ASSERT_EQ(game.LoadInline(SceneText({kTown, Placed("Seagull", "SeagullModel", at)})), "");
    gull = game.Find("SeagullModel");
    anim = gull->GetComponent<AnimationController>();
  }
  TestGame game;
  SceneObject* gull = nullptr;
  AnimationController* anim = nullptr;
};

TEST_F(TownSeagull, IsBuiltAsTheGameReachesIntoIt) {
  Load({0, 0, 0});
  EXPECT_EQ(gull->tag, "Player");
  SceneObject* body = gull->FindByPath("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->GetComponent<SkinnedMeshRenderer>(), nullptr) << "the skin the looks panel recolours";
  ASSERT_NE(gull->FindByPath("Body/Head"), nullptr) << "hats go on the head";
  SceneObject* poopO = gull->FindByPath("Body/PoopO");
  ASSERT_NE(poopO, nullptr);
  EXPECT_EQ(poopO->ChildCount(), 2);
  EXPECT_LT(poopO->transform.Position().z, body->transform.Position().z) << "under the tail";
  EXPECT_GT(gull->FindByPath("Body/Head/Beak")->transform.Position().z, 0.2f) << "facing +z";
  const Bounds b = BoundsOf(*gull);
  EXPECT_GT(b.max.z - b.min.z, 0.5f);
  EXPECT_LT(b.max.z - b.min.z, 0.75f);
  EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "standing on its feet at its origin";
}

TEST_F(TownSeagull, DropsOntoTheGroundStaysUprightAndItsGroundRaySeesTheGround) {
  // One spot on the square and one on the sand, each 1.5 above the ground. Every drop has its own
  // game, so the fixture's `game` stays unloaded here.
  for (Vec3 at : {Vec3(3, 1.5f, 5), Vec3(-8, 1.5f, 20)}) {
    TestGame fresh;
    ASSERT_EQ(fresh.LoadInline(SceneText({kTown, Placed("Seagull", "SeagullModel", at)})), "");
    SceneObject* g = fresh.Find("SeagullModel");
    fresh.RunFor(2.0);
    EXPECT_NEAR(g->transform.Position().y, 0.0f, 0.02f);
    EXPECT_LT(glm::length(g->GetComponent<RigidBody>()->Velocity()), 0.05f);
    EXPECT_LT(glm::length(g->transform.Up() - Vec3(0, 1, 0)), 1e-3f) << "rotation frozen";
    // The flight model's ground check: 0.1 up from the feet, 5 down; its own collider holds the start.
    RaycastHit hit;
    ASSERT_TRUE(Raycast(fresh.engine, g->transform.Position() + Vec3(0, 0.1f, 0), {0, -1, 0}, 5.0f, hit));
    EXPECT_NE(hit.object, g);
    // With the feet at height 0 the ray travels exactly its 0.1 head start; a gull resting at 0.01
    // would give 0.11, still within the tolerance.
    EXPECT_NEAR(hit.distance, 0.1f, 0.03f);
  }
}

// One continuous run in which every step starts from the parameters the previous one left, so
// reordering or removing a step changes what the later ones test.
TEST_F(TownSeagull, FlightParametersDriveItsStatesAndItsWingsFlap) {
  Load({0, 0, 0});
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  const Vec3 folded = gull->FindByPath("Body/WingL")->transform.LocalEulerAngles();

  anim->SetBool("IsGrounded", false);
  anim->SetBool("IsFlying", true);
  anim->SetTrigger("Soar");
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "TakeOff");
  game.RunFor(0.7);
  EXPECT_EQ(anim->CurrentState(), "Fly");
  std::vector<float> lift;
  // Twelve samples, two frames apart, cover 24 frames of flapping. The tip is measured against the
  // body, so the gull rising or falling as a whole doesn't count as a wing beat.
  for (int i = 0; i < 12; ++i) {
    game.RunFrames(2);
    lift.push_back(gull->FindByPath("Body/WingL/Tip")->transform.Position().y -
                   gull->FindByPath("Body")->transform.Position().y);
  }
  EXPECT_GT(*std::max_element(lift.begin(), lift.end()) - *std::min_element(lift.begin(), lift.end()), 0.08f)
      << "the wing tips go up and down";
  EXPECT_GT(glm::length(gull->FindByPath("Body/WingL")->transform.LocalEulerAngles() - folded), 45.0f) << "spread";

  // Turn and UpDown have no state check of their own; the complaint check at the end covers them.
  anim->SetFloat("Turn", 1.0f);
  anim->SetFloat("UpDown", 0.5f);
  anim->SetFloat("Forward", -1.0f);  // the poop mission's hover
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Hover");
  anim->SetTrigger("Hit");
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Hit");
  game.RunFor(0.8);
  EXPECT_EQ(anim->CurrentState(), "Hover") << "back in the air after the hit";

  anim->SetBool("IsFlying", false);
  anim->SetBool("IsGrounded", true);
  anim->SetFloat("Forward", 0.0f);
  // The state is read after three frames but the wings only 0.2 seconds later, which leaves the
  // pose time to settle before it is held to one degree.
  game.RunFrames(3);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  game.RunFor(0.2);
  EXPECT_LT(glm::length(gull->FindByPath("Body/WingL")->transform.LocalEulerAngles() - folded), 1.0f) << "folded";

  anim->SetBool("IsEating", true);
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Eat");
  // The two eating flags swap between frames, so StandAndEat alone must hold the Eat state.
  anim->SetBool("IsEating", false);
  anim->SetBool("StandAndEat", true);
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Eat");
  // Cleared together with the trigger, so the gull has to get from eating to the attack within two
  // frames.
  anim->SetBool("StandAndEat", false);
  anim->SetTrigger("Attack");
  game.RunFrames(2);
  EXPECT_EQ(anim->CurrentState(), "Attack");
  game.RunFor(0.6);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(Complaints(game.log), std::vector<std::string>{}) << "every parameter is declared with its kind";
}

}  // namespace
}  // namespace sg
