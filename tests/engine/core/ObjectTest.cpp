// Objects: hierarchy and sibling order, finding, copies and their references, handles, persistence and
// scene loads, run-time scenes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Holds references of every kind, to check how copies remap them.
class Linker : public Component {
 public:
  Handle<SceneObject> target;
  // Points at a component rather than an object, so a copy has to map it to the matching component
  // of the copied subtree.
  Handle<Linker> peer;
  // Handles inside a container: remapping has to reach each element, not just single handle
  // fields.
  std::vector<Handle<SceneObject>> list;
  int value = 0;
  // Counts OnCreate calls. It is not a registered field; the tests read it directly.
  int created = 0;
  void OnCreate() override { ++created; }
};

SG_REGISTER_COMPONENT(Linker, t) {
  t.Field("target", &Linker::target);
  t.Field("peer", &Linker::peer);
  t.Field("list", &Linker::list);
  t.Field("value", &Linker::value);
}

class ObjectTest : public ::testing::Test {
 protected:
  // Creates in whichever scene is active at the time of the call, so after a load the object lands
  // in the new scene. Without a parent it becomes a root.
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return game.ActiveScene().CreateObject(name, parent);
  }
  TestGame game;
};

// Names in sibling order, so one comparison checks both which children there are and how they are
// ordered.
std::vector<std::string> ChildNames(const SceneObject& o) {
  std::vector<std::string> names;
  for (int i = 0; i < o.ChildCount(); ++i) names.push_back(o.Child(i)->name);
  return names;
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndCanBeReordered) {
  SceneObject& p = Make("P");
  Make("a", &p);
  Make("b", &p);
  SceneObject& c = Make("c", &p);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "c"}));
  c.SetAsFirstSibling();
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(c.SiblingIndex(), 0);
  // Child 0 is "c" after the move above. An index past the end is clamped to the last place, so 99
  // acts as 2 here.
  p.Child(0)->SetSiblingIndex(99);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "c"}));
  // Both ends of the range are tried: with three children, 3 is the first index past the last, and
  // it gives null like a negative one.
  EXPECT_EQ(p.Child(3), nullptr);
  EXPECT_EQ(p.Child(-1), nullptr);
}

TEST_F(ObjectTest, ParentingKeepsOrChangesTheWorldPlacement) {
  SceneObject& p = Make("P");
  p.transform.localPosition = {10, 0, 0};
  p.transform.SetLocalEulerAngles({0, 90, 0});
  p.transform.localScale = Vec3(2.0f);
  SceneObject& kept = Make("kept");
  kept.transform.localPosition = {1, 2, 3};
  SceneObject& moved = Make("moved");
  moved.transform.localPosition = {1, 2, 3};

  // The flag picks what survives the move: true keeps the world placement and recomputes the local
  // one, false keeps the local values and lets the world placement follow the parent.
  kept.SetParent(&p, true);
  moved.SetParent(&p, false);
  const Vec3 k = kept.transform.Position();
  EXPECT_NEAR(k.x, 1, 1e-4);
  EXPECT_NEAR(k.y, 2, 1e-4);
  EXPECT_NEAR(k.z, 3, 1e-4);
  // The parent is scaled by 2, so a world scale of 1 means the local scale was halved to make up
  // for it.
  EXPECT_NEAR(kept.transform.LossyScale().x, 1.0f, 1e-5);
  EXPECT_NEAR(kept.transform.EulerAngles().y, 0.0f, 1e-3);
  // Kept local (1,2,3): rotated 90 degrees about y, doubled, then moved by (10,0,0).
  const Vec3 m = moved.transform.Position();
  // Step by step: (1,2,3) turns into (3,2,-1), doubles to (6,4,-2) and moves to (16,4,-2).
  EXPECT_NEAR(m.x, 10 + 6, 1e-4);
  EXPECT_NEAR(m.y, 4, 1e-4);
  EXPECT_NEAR(m.z, -2, 1e-4);

  kept.SetParent(nullptr, true);
  EXPECT_NEAR(kept.transform.localPosition.z, 3, 1e-4);
  // "moved" is a child of p by now, so this would close a loop in the hierarchy. The request is
  // refused with a log message and p stays a root.
  p.SetParent(&moved);
  EXPECT_EQ(p.Parent(), nullptr) << "an object cannot go under its own descendant";
  EXPECT_TRUE(game.log.Contains("cannot parent"));
}

TEST_F(ObjectTest, FindSeesActiveObjectsOnly) {
  SceneObject& root = Make("Root");
  SceneObject& hidden = Make("Hidden", &root);
  Make("Deep", &hidden);
  hidden.tag = "People";
  SceneObject& shown = Make("Shown", &root);
  shown.tag = "People";
  hidden.SetActive(false);
  EXPECT_EQ(game.Find("Hidden"), nullptr);
  EXPECT_EQ(game.Find("Deep"), nullptr) << "inactive through its parent";
  EXPECT_EQ(game.Find("Shown"), &shown);
  EXPECT_EQ(game.engine.FindAllWithTag("People"), (std::vector<SceneObject*>{&shown}));
  EXPECT_EQ(root.FindChild("Hidden"), &hidden) << "a child by name sees inactive ones";
  EXPECT_NE(root.FindByPath("Hidden/Deep"), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(game.engine.FindAllWithTag("People").size(), 2u);
  // Both tagged objects are active now; the one expected is "Hidden", which was made first and is
  // the earlier sibling.
  EXPECT_EQ(game.engine.FindWithTag("People"), &hidden);
}

TEST_F(ObjectTest, CopyTakesTheSubtreeRenamesTheRootAndRemapsInnerReferences) {
  SceneObject& outside = Make("Outside");
  SceneObject& root = Make("Template");
  SceneObject& arm = Make("Arm", &root);
  root.tag = "People";
  root.layer = 5;
  arm.transform.localPosition = {0, 1, 0};
  auto& rootLink = root.AddComponent<Linker>();
  auto& armLink = arm.AddComponent<Linker>();
  rootLink.target = &arm;
  rootLink.peer = &armLink;
  // One reference of each sort: to a child inside the subtree, to an object outside it, and to the
  // copied root itself.
  rootLink.list = {&arm, &outside, &root};
  rootLink.value = 7;
  armLink.target = &outside;
  // Disabled before copying, to check that the enabled state is carried over too.
  armLink.SetEnabled(false);

  SceneObject& copy = game.engine.Instantiate(root, {5, 0, 0}, Quat(1, 0, 0, 0));
  EXPECT_EQ(copy.name, "Template(Clone)");
  // Must stop the test on failure, because the child is dereferenced next.
  ASSERT_EQ(copy.ChildCount(), 1);
  SceneObject& copyArm = *copy.Child(0);
  EXPECT_EQ(copyArm.name, "Arm") << "only the copied root is renamed";
  EXPECT_EQ(copy.tag, "People");
  EXPECT_EQ(copy.layer, 5);
  // The arm's local position has x = 0, so its world x is that of the copied root, 5.
  EXPECT_NEAR(copyArm.transform.Position().x, 5.0f, 1e-5);

  auto* cl = copy.GetComponent<Linker>();
  auto* al = copyArm.GetComponent<Linker>();
  ASSERT_TRUE(cl && al);
  EXPECT_EQ(cl->value, 7);
  EXPECT_EQ(cl->target.Get(), &copyArm);
  EXPECT_EQ(cl->peer.Get(), al);
  EXPECT_EQ(cl->list[0].Get(), &copyArm);
  EXPECT_EQ(cl->list[1].Get(), &outside) << "references leaving the subtree stay";
  EXPECT_EQ(cl->list[2].Get(), &copy);
  EXPECT_EQ(al->target.Get(), &outside);
  EXPECT_FALSE(al->Enabled());
  // The original's count is carried into the copy, whose own OnCreate then adds one.
  EXPECT_EQ(cl->created, rootLink.created + 1) << "the copy hears its own creation";
  EXPECT_EQ(rootLink.target.Get(), &arm) << "the original is untouched";
}

TEST_F(ObjectTest, CopyOfAnInactiveTemplateStaysInactiveAndUncreated) {
  SceneObject& t = Make("Template");
  // Deactivated before the component is added: on an active object OnCreate would run at once, and
  // the count would no longer start at 0.
  t.SetActive(false);
  t.AddComponent<Linker>();
  SceneObject& copy = game.engine.Instantiate(t);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Linker>()->created, 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Linker>()->created, 1);
}

TEST_F(ObjectTest, HandlesReadNullAfterDestroyEvenWhenTheSlotIsReused) {
  SceneObject& a = Make("A");
  auto& link = a.AddComponent<Linker>();
  Handle<SceneObject> ha(&a);
  Handle<Linker> hl(&link);
  // Destroy only marks the object; it is freed when the frame ends, which is why the handle still
  // reads as alive on the next line.
  game.engine.Destroy(&a);
  EXPECT_TRUE(ha) << "alive until the end of the frame";
  game.RunFrames(1);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hl);
  EXPECT_EQ(ha.Get(), nullptr);
  // New objects reuse the freed slots with a newer generation.
  for (int i = 0; i < 4; ++i) Make("B" + std::to_string(i)).AddComponent<Linker>();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hl);
}

TEST_F(ObjectTest, SceneLoadKeepsPersistentObjectsAndGlobalsAndDropsTheRest) {
  // The loader's contract: build into the scene it is given, and return an empty string for
  // success or the error text for failure.
  game.engine.SetSceneLoader([](Engine&, const std::string& name, Scene& into) -> std::string {
    if (name == "Missing") return "no scene named Missing";
    into.CreateObject("Loaded-" + name);
    return {};
  });
  ASSERT_EQ(game.engine.LoadSceneNow("One"), "");
  SceneObject& keeper = Make("Keeper");
  Make("KeeperChild", &keeper);
  // Marks the child, not the root, to show that persistence applies to the whole tree: its parent
  // "Keeper" has to survive the load as well.
  game.engine.MarkPersistent(*keeper.Child(0));
  Handle<SceneObject> gone(&Make("Gone"));
  Scene& extra = game.engine.CreateScene("Preview");
  Handle<SceneObject> previewObject(&extra.CreateObject("InPreview"));
  // These three settings belong to the game rather than to a scene, so the load below must not
  // reset them.
  game.engine.time.timeScale = 0.5f;
  game.engine.autoPhysics = false;
  game.haptics.enabled = false;

  game.engine.LoadScene("Two");
  EXPECT_NE(game.Find("Loaded-One"), nullptr) << "the load waits for the end of the frame";
  game.RunFrames(1);
  EXPECT_EQ(game.Find("Loaded-One"), nullptr);
  EXPECT_NE(game.Find("Loaded-Two"), nullptr);
  EXPECT_NE(game.Find("Keeper"), nullptr) << "the root of a persistent object is kept";
  EXPECT_NE(game.Find("KeeperChild"), nullptr);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(previewObject) << "run-time scenes go with the load";
  EXPECT_EQ(game.engine.ActiveScene().name, "Two");
  EXPECT_FLOAT_EQ(game.engine.time.timeScale, 0.5f);
  EXPECT_FALSE(game.engine.autoPhysics);
  EXPECT_FALSE(game.haptics.enabled);

  // The failure surfaces after the frame, when the queued load runs, and is read through
  // FatalError.
  game.engine.LoadScene("Missing");
  game.RunFrames(1);
  EXPECT_EQ(game.engine.FatalError(), "no scene named Missing");
  EXPECT_FALSE(game.log.Contains("no scene named Missing")) << "the app reports it, once";
  EXPECT_NE(game.Find("Loaded-Two"), nullptr) << "a failed load leaves the running scene alone";
}

// A loader that builds alike lets a reload free the running scene first; one that does not (or a name not
// built yet) keeps the running scene until the new one is whole, so a failed load leaves it alone.
TEST_F(ObjectTest, AReloadOfABuiltNameFreesTheRunningSceneFirstOnlyWhenTheLoaderBuildsAlike) {
  struct Case {
    bool buildsAlike;
    // What the loader should find during the third build, when "Two" is loaded while "Two" is
    // already running.
    bool oldSceneSeenWhileReloading;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    // Each case gets its own game, so no name counts as built before and the list of builds starts
    // empty.
    TestGame fresh;
    bool failNext = false;
    std::vector<bool> oldSeen;  // one entry per build: was the running scene's object still there
    fresh.engine.SetSceneLoader(
        [&](Engine& engine, const std::string& name, Scene& into) -> std::string {
          // Looked up before anything is created, and in the active scene rather than in `into`,
          // so a hit can only be the running scene's object.
          oldSeen.push_back(engine.ActiveScene().Find("Loaded-" + name) != nullptr);
          // Reads the flag and clears it in one step, so a single build fails; it returns before
          // creating anything.
          if (std::exchange(failNext, false)) return "broken " + name;
          into.CreateObject("Loaded-" + name);
          return {};
        },
        c.buildsAlike);
    ASSERT_EQ(fresh.engine.LoadSceneNow("One"), "");
    ASSERT_EQ(fresh.engine.LoadSceneNow("Two"), "");
    // The second build runs while "One" is active, and that scene has no "Loaded-Two", so both
    // entries are false whatever the loader promises.
    EXPECT_EQ(oldSeen, (std::vector<bool>{false, false})) << "first builds of each name";
    fresh.engine.LoadScene("Two");
    fresh.RunFrames(1);
    ASSERT_EQ(oldSeen.size(), 3u);
    EXPECT_EQ(oldSeen[2], c.oldSceneSeenWhileReloading) << c.buildsAlike;
    EXPECT_NE(fresh.Find("Loaded-Two"), nullptr);
    EXPECT_EQ(fresh.engine.ActiveScene().RootCount(), 1) << "one scene's objects, not two";

    failNext = true;
    EXPECT_EQ(fresh.engine.LoadSceneNow("Two"), "broken Two");
    // With a loader that builds alike, the running scene was already freed when the build failed,
    // so its object is gone; otherwise it is still there.
    EXPECT_EQ(fresh.Find("Loaded-Two") != nullptr, !c.buildsAlike)
        << "only an untrusted loader's failure can keep the running scene";
    EXPECT_EQ(fresh.engine.ActiveScene().name, "Two");
  }
}

TEST_F(ObjectTest, ObjectsMoveIntoRunTimeScenes) {
  Scene& preview = game.engine.CreateScene("Prediction");
  SceneObject& parent = Make("Parent");
  SceneObject& dummy = Make("Dummy", &parent);
  dummy.transform.localPosition = {1, 0, 0};
  parent.transform.localPosition = {0, 5, 0};
  // The dummy's world position is (1,5,0) beforehand. Moving takes it away from its parent, which
  // stays in the old scene, so the parent's offset has to be folded into its own transform.
  game.engine.MoveToScene(dummy, preview);
  // The address is unchanged: the object itself is moved, not copied, and existing references to
  // it stay good.
  EXPECT_EQ(&dummy.GetScene(), &preview);
  EXPECT_EQ(dummy.Parent(), nullptr);
  EXPECT_NEAR(dummy.transform.Position().y, 5.0f, 1e-5) << "it keeps its world placement";
  EXPECT_EQ(preview.Find("Dummy"), &dummy);
  EXPECT_EQ(game.ActiveScene().Find("Dummy"), nullptr);
}

}  // namespace
}  // namespace sg
