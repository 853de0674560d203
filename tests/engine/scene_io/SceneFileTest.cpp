// Loading scene and prefab files: every field kind, references (forward, indexed, inside prefab instances),
// overrides, the moments after a load, and one message naming file and JSON path for each kind of bad file.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <utility>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene_io/SceneLibrary.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// The target of the probe's component references. Its id tells apart several instances, even two
// on one object.
class SceneIoOther : public Component {
 public:
  int id = 0;
};

// The registered name is what a file writes as a component's "type", and each Field call ties a
// JSON key to the member it fills.
SG_REGISTER_COMPONENT(SceneIoOther, t) { t.Field("id", &SceneIoOther::id); }

// Derives from SceneIoOther: fields holding SceneIoOther references take it too.
class SceneIoOtherKind : public SceneIoOther {};

// Lists id although the member is inherited; the derived-type test fills it through this type's
// own name.
SG_REGISTER_COMPONENT(SceneIoOtherKind, t) { t.Field("id", &SceneIoOtherKind::id); }

// One field of every kind, and what it saw when its creation moment ran.
class SceneIoProbe : public Component {
 public:
  // The defaults differ from the values EveryFieldKindAndPlacementReachesTheObjects writes, so a
  // field the loader skipped would show.
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string label;
  Vec2 v2{0.0f};
  Vec3 v3{0.0f};
  Vec4 v4{0.0f};
  // Two colours, because a file may write one as an array of channels or as a hex string, and the
  // test uses a form for each.
  Color tint, shade;
  JsonValue data;
  Handle<SceneObject> target;
  // A component handle: the file names an object, and the loader finds the component of the
  // handle's type on it.
  Handle<SceneIoProbe> peer;
  Handle<SceneIoOther> other;
  std::vector<int> numbers;
  std::vector<Color> palette;
  std::vector<Handle<SceneObject>> targets;
  std::vector<Handle<SceneIoOther>> others;

  // How often each moment ran; MomentsRunOnceAfterTheWholeFileIsBuilt compares these with a table.
  int creates = 0, enables = 0, starts = 0;
  SceneObject* targetAtCreate = nullptr;
  int countAtCreate = 0;
  // Keeps a copy of what the fields held at this moment. Looking at the fields after the load
  // could not show whether they were filled before or after OnCreate ran.
  void OnCreate() override {
    ++creates;
    targetAtCreate = target.Get();
    countAtCreate = count;
  }
  void OnEnable() override { ++enables; }
  void OnStart() override { ++starts; }
};

SG_REGISTER_COMPONENT(SceneIoProbe, t) {
  // The unknown-field case among the bad files expects the message's list of fields to begin with
  // count, so a field that would be listed ahead of it breaks that case.
  t.Field("count", &SceneIoProbe::count);
  t.Field("speed", &SceneIoProbe::speed);
  t.Field("flag", &SceneIoProbe::flag);
  t.Field("label", &SceneIoProbe::label);
  t.Field("v2", &SceneIoProbe::v2);
  t.Field("v3", &SceneIoProbe::v3);
  t.Field("v4", &SceneIoProbe::v4);
  t.Field("tint", &SceneIoProbe::tint);
  t.Field("shade", &SceneIoProbe::shade);
  t.Field("data", &SceneIoProbe::data);
  t.Field("target", &SceneIoProbe::target);
  t.Field("peer", &SceneIoProbe::peer);
  t.Field("other", &SceneIoProbe::other);
  t.Field("numbers", &SceneIoProbe::numbers);
  t.Field("palette", &SceneIoProbe::palette);
  t.Field("targets", &SceneIoProbe::targets);
  t.Field("others", &SceneIoProbe::others);
}

// A content folder of the test's own (scenes/ and prefabs/), an engine and a library loading from it.
class SceneFileTest : public ::testing::Test {
 protected:
  // The library is built from dir_, so dir_ has to be declared before it. The engine then asks the
  // library for every scene it loads by name.
  SceneFileTest() : dir_(MakeDir()), library(dir_) { engine.SetSceneLoader(library.Loader()); }
  // Removes the files while the library and the engine still exist; members are destroyed only
  // after this body.
  ~SceneFileTest() override { fs::remove_all(dir_); }

  // mkdtemp replaces the XXXXXX in the buffer it is given, which is why the pattern is a
  // std::string with writable data and not a literal. The name it makes is unique, so tests
  // running side by side don't share files.
  static fs::path MakeDir() {
    std::string pattern = (fs::temp_directory_path() / "sg_scene_io_XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    return dir;
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the caller goes on to load it.
  void Write(const std::string& relative, std::string_view text) { std::ofstream(dir_ / relative) << text; }
  void WritePrefab(const std::string& name, std::string_view text) { Write("prefabs/" + name + ".json", text); }
  // NOTE: each text under a name of its own: the library keeps every scene file it has parsed.
  std::string LoadScene(std::string_view text) {
    // Main1, Main2 and so on within one test.
    const std::string name = "Main" + std::to_string(++scenes_);
    Write("scenes/" + name + ".json", text);
    // An empty string means the scene loaded; otherwise it is the error message.
    return engine.LoadSceneNow(name);
  }

  // An object of the active scene by path, the first name being a root's.
  SceneObject* At(std::string_view path) {
    // Without a slash, find gives npos and substr takes the whole path, so a plain root name needs
    // no case of its own.
    const std::string_view first = path.substr(0, path.find('/'));
    Scene& scene = engine.ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
      SceneObject* root = scene.Root(i);
      if (root->name != first) continue;
      // For "Right/Bottom/Cushion" the first name has 5 characters, so the root searches its
      // children for what follows the slash at 5, "Bottom/Cushion". Where roots share a name the
      // first one decides, and later ones must be reached by index.
      return first.size() == path.size() ? root : root->FindByPath(path.substr(first.size() + 1));
    }
    return nullptr;
  }
  // Gives the object's probe by reference, so that tests can read fields directly and compare its
  // address with what handles hold. A failed check prints the path it was asked for.
  SceneIoProbe& ProbeAt(std::string_view path) {
    SceneObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    SceneIoProbe* p = o ? o->GetComponent<SceneIoProbe>() : nullptr;
    EXPECT_NE(p, nullptr) << path;
    return *p;
  }

  // Declared ahead of library, which the constructor builds from it.
  fs::path dir_;
  int scenes_ = 0;
  SceneLibrary library;
  // Declared after library, so it is destroyed first: the loader it holds never outlives the
  // library behind it.
  Engine engine;
};

// Hex channels are n / 255 and seldom exact in a float, hence the tolerance.
void ExpectColor(Color expected, Color actual) {
  EXPECT_NEAR(expected.r, actual.r, 1e-6f);
  EXPECT_NEAR(expected.g, actual.g, 1e-6f);
  EXPECT_NEAR(expected.b, actual.b, 1e-6f);
  EXPECT_NEAR(expected.a, actual.a, 1e-6f);
}

// Loads one object with every field kind set and a second one that leaves most keys out, so both
// the values and the defaults are checked. The references point at a later root, at the holder
// itself and at a child.
TEST_F(SceneFileTest, EveryFieldKindAndPlacementReachesTheObjects) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Holder", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [10, 90, 0],
     "scale": [2, 3, 4],
     "components": [{"type": "SceneIoProbe", "enabled": false, "fields": {
       "count": -7, "speed": 2, "flag": true, "label": "gull", "v2": [1, 2], "v3": [1, 2, 3.5], "v4": [1, 2, 3, 4],
       "tint": [0.5, 0.25, 0], "shade": "#ff800040", "data": {"clips": [1, "two"]},
       "numbers": [3, 1, 2], "palette": ["#000000", [1, 1, 1, 0.5]],
       "target": {"ref": "Other"}, "peer": {"ref": "Holder"}, "other": {"ref": "Other"},
       "targets": [{"ref": "Holder"}, null, {"ref": "Other/Child"}], "others": []}}]},
    {"name": "Other", "active": false, "components": [{"type": "SceneIoOther", "fields": {"id": 4}}],
     "children": [{"name": "Child"}]}
  ]})"),
            "");
  SceneObject* holder = At("Holder");
  SceneObject* other = At("Other");
  ASSERT_TRUE(holder && other);
  EXPECT_EQ(holder->tag, "Player");
  EXPECT_EQ(holder->layer, 5);
  EXPECT_EQ(holder->transform.localPosition, Vec3(1, 2, 3));
  // The angles are read back from the transform's rotation, so they are compared with a tolerance,
  // where position and scale must match exactly.
  const Vec3 euler = holder->transform.LocalEulerAngles();
  EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
  EXPECT_EQ(holder->transform.localScale, Vec3(2, 3, 4));
  // No "active" key means active. The "enabled": false in the file belongs to the component and
  // must not switch off its object.
  EXPECT_TRUE(holder->ActiveSelf());
  EXPECT_FALSE(other->ActiveSelf());
  // The tag an object gets when the file gives none.
  EXPECT_EQ(other->tag, "Untagged");

  SceneIoProbe& p = ProbeAt("Holder");
  EXPECT_FALSE(p.Enabled());
  EXPECT_EQ(p.count, -7);
  // Written as the integer 2: a float field takes any JSON number, while an int field refuses 2.5,
  // as the bad files show.
  EXPECT_EQ(p.speed, 2.0f);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.label, "gull");
  EXPECT_EQ(p.v2, Vec2(1, 2));
  EXPECT_EQ(p.v3, Vec3(1, 2, 3.5f));
  EXPECT_EQ(p.v4, Vec4(1, 2, 3, 4));
  // Three channels leave alpha at 1.
  ExpectColor({0.5f, 0.25f, 0.0f, 1.0f}, p.tint);
  // The hex form ends with alpha: ff, 80, 00, 40 are 255, 128, 0 and 64, each over 255.
  ExpectColor({1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}, p.shade);
  EXPECT_EQ(*p.data, nlohmann::json::parse(R"({"clips": [1, "two"]})"));
  EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(p.palette.size(), 2u);
  ExpectColor({0, 0, 0, 1}, p.palette[0]);
  ExpectColor({1, 1, 1, 0.5f}, p.palette[1]);
  EXPECT_EQ(p.target.Get(), other);
  // The reference names only the object "Holder"; the field's type picks the probe on it, which
  // here is the very component that holds the field.
  EXPECT_EQ(p.peer.Get(), &p);
  EXPECT_EQ(p.other.Get(), other->GetComponent<SceneIoOther>());
  EXPECT_EQ(p.other->id, 4);
  // The null in the list keeps its place as an empty handle, so the entry after it stays at index
  // 2.
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].Get(), holder);
  EXPECT_FALSE(p.targets[1]);
  EXPECT_EQ(p.targets[2].Get(), other->Child(0));
  EXPECT_TRUE(p.others.empty());
}

// B comes after A in the file, so its objects can be found only once the whole file is built. The
// indexes count from 0.
TEST_F(SceneFileTest, ReferencesPointForwardAndPickSiblingsAndComponentsByIndex) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "SceneIoProbe", "fields": {
      "target": {"ref": "B/Man[1]"},
      "other": {"ref": "B/Man[1]"},
      "others": [{"ref": "B/Man[1]", "component": "SceneIoOther[1]"}, {"ref": "B/Woman", "component": "SceneIoOther"}]
    }}]},
    {"name": "B", "children": [
      {"name": "Man"},
      {"name": "Man", "components": [{"type": "SceneIoOther", "fields": {"id": 1}},
                                     {"type": "SceneIoOther", "fields": {"id": 2}}]},
      {"name": "Woman", "components": [{"type": "SceneIoOther", "fields": {"id": 3}}]}]}
  ]})"),
            "");
  SceneIoProbe& p = ProbeAt("A");
  // Man[1] counts only siblings of that name. Both of them come first under B, so it is also child
  // 1.
  EXPECT_EQ(p.target.Get(), At("B")->Child(1));
  ASSERT_TRUE(p.other);
  // With no component named, the first SceneIoOther on the object is taken, id 1 and not 2.
  EXPECT_EQ(p.other->id, 1);
  ASSERT_EQ(p.others.size(), 2u);
  ASSERT_TRUE(p.others[0] && p.others[1]);
  // "SceneIoOther[1]" picks the second component of that type on the same object.
  EXPECT_EQ(p.others[0]->id, 2);
  EXPECT_EQ(p.others[1]->id, 3);
}

TEST_F(SceneFileTest, ComponentReferencesTakeDerivedTypes) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "SceneIoProbe", "fields": {
      "other": {"ref": "K"},
      "others": [{"ref": "K", "component": "SceneIoOtherKind"}]}}]},
    {"name": "K", "components": [{"type": "SceneIoProbe"}, {"type": "SceneIoOtherKind", "fields": {"id": 9}}]}
  ]})"),
            "");
  SceneIoProbe& p = ProbeAt("A");
  ASSERT_TRUE(p.other);
  // The probe comes first on K but is no SceneIoOther, so the search passes it by and settles on
  // the derived component.
  EXPECT_EQ(p.other->id, 9);
  ASSERT_EQ(p.others.size(), 1u);
  // Naming the derived type outright must reach the same component as leaving it to the field's
  // type.
  EXPECT_EQ(p.others[0].Get(), p.other.Get());
  const std::string error = LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "SceneIoProbe", "fields": {"other": {"ref": "A", "component": "SceneIoProbe"}}}]}
  ]})");
  // A does have a SceneIoProbe, so it is the field's type and not a missing component that refuses
  // this reference.
  EXPECT_NE(error.find("holds SceneIoOther references, not SceneIoProbe"), std::string::npos) << error;
}

// A bench whose probes point into the bench: the root at its cushion, the cushion at the root ("").
constexpr std::string_view kBenchPrefab = R"({"object": {"name": "Bench",
  "components": [{"type": "SceneIoProbe", "fields": {"target": {"ref": "Seat/Cushion"}, "count": 1}}],
  "children": [
    {"name": "Seat", "children": [
      {"name": "Cushion", "components": [{"type": "SceneIoProbe", "fields": {"target": {"ref": ""}, "count": 5}}]}]},
    {"name": "Leg"}, {"name": "Leg"}]}})";

// Two instances of one prefab, where Left changes only its name and position while Right also
// takes overrides, a component and a child. Checking both shows that Right's changes don't leak
// into the prefab or into Left.
TEST_F(SceneFileTest, PrefabInstancesPointIntoThemselvesAndTakeTheirOverrides) {
  WritePrefab("Bench", kBenchPrefab);
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"prefab": "Bench", "name": "Left", "position": [-1, 0, 0]},
    {"prefab": "Bench", "name": "Right", "tag": "Seat",
     "overrides": {
       "Seat/Cushion": {"position": [0, 1, 0], "fields": {"SceneIoProbe": {"count": 9, "target": {"ref": "Left"}}}},
       "Leg[1]": {"active": false},
       "Seat": {"name": "Bottom"}},
     "components": [{"type": "SceneIoOther", "fields": {"id": 3}}],
     "children": [{"name": "Extra"}]}
  ]})"),
            "");
  SceneObject* left = At("Left");
  SceneObject* right = At("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->transform.localPosition, Vec3(-1, 0, 0));
  EXPECT_EQ(right->tag, "Seat");

  // Each root points at its own cushion. Were the prefab's paths looked up from the scene, they
  // could not tell the two instances apart.
  EXPECT_EQ(ProbeAt("Left").target.Get(), At("Left/Seat/Cushion"));
  // Right's Seat is renamed Bottom, yet the prefab's "Seat/Cushion" still finds its target: the
  // reference and the override keys go by the names the prefab wrote, while At uses the names
  // after the load.
  EXPECT_EQ(ProbeAt("Right").target.Get(), At("Right/Bottom/Cushion"));
  // The empty path stands for the prefab's own root, whatever name the placement gave it.
  EXPECT_EQ(ProbeAt("Left/Seat/Cushion").target.Get(), left);
  EXPECT_EQ(ProbeAt("Left/Seat/Cushion").count, 5);
  // Left has no override here, so the position that Right's cushion received must not show.
  EXPECT_EQ(At("Left/Seat/Cushion")->transform.localPosition, Vec3(0, 0, 0));

  SceneIoProbe& cushion = ProbeAt("Right/Bottom/Cushion");
  EXPECT_EQ(cushion.count, 9);
  EXPECT_EQ(cushion.target.Get(), left);  // an override's reference resolves in the scene
  EXPECT_EQ(At("Right/Bottom/Cushion")->transform.localPosition, Vec3(0, 1, 0));
  EXPECT_TRUE(right->Child(1)->ActiveSelf());
  // The children are Seat, Leg, Leg, so Leg[1] is child 2, and child 1 stays active.
  EXPECT_FALSE(right->Child(2)->ActiveSelf());
  EXPECT_TRUE(left->Child(2)->ActiveSelf());

  // The placement's component comes after the prefab's own, so the probe is 0 and SceneIoOther is
  // 1.
  ASSERT_EQ(right->ComponentCount(), 2);
  EXPECT_EQ(right->ComponentAt(1).Type().name, "SceneIoOther");
  // Three children from the prefab, then the placement's own at the end.
  ASSERT_EQ(right->ChildCount(), 4);
  EXPECT_EQ(right->Child(3)->name, "Extra");
}

// Every instance of a prefab holds its JSON fields as one shared value (a scene's hundreds of animation
// controllers would otherwise copy the same clip tables each); a write gives the writer a value of its own,
// and an override's different value is its own from the start.
TEST_F(SceneFileTest, InstancesShareTheirJsonValuesUntilOneIsWritten) {
  // The value is nested so that the write further down changes something deep inside it: a copy
  // that shared its inner parts would show the change in both instances.
  WritePrefab("Clip", R"({"object": {"name": "Clip", "components": [
    {"type": "SceneIoProbe", "fields": {"data": {"states": [{"name": "Idle"}, {"name": "Fly"}]}}}]}})");
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"prefab": "Clip", "name": "A"}, {"prefab": "Clip", "name": "B"},
    {"prefab": "Clip", "name": "C", "overrides": {"": {"fields": {"SceneIoProbe": {"data": {"states": []}}}}}}
  ]})"),
            "");
  SceneIoProbe& a = ProbeAt("A");
  SceneIoProbe& b = ProbeAt("B");
  const SceneIoProbe& c = ProbeAt("C");
  // Compares addresses, not contents. Reading through as_const matters, because access through a
  // non-const value counts as a write and would give each instance its own copy before the
  // comparison.
  EXPECT_EQ(&*std::as_const(a).data, &*std::as_const(b).data);
  EXPECT_NE(&*std::as_const(a).data, &*c.data);
  EXPECT_EQ((*c.data)["states"], nlohmann::json::array());

  (*b.data)["states"][0]["name"] = "Land";
  EXPECT_EQ((*std::as_const(a).data)["states"][0]["name"], "Idle") << "a write is the writer's own";
  // Together with the line above: B sees the new name while A keeps "Idle".
  EXPECT_EQ((*std::as_const(b).data)["states"][0]["name"], "Land");
}

// Bench inside Row inside a scene, with Row placed twice. Each level's references must resolve
// within the instance they were written for.
TEST_F(SceneFileTest, NestedPrefabsResolvePerInstanceAndStayCached) {
  WritePrefab("Bench", kBenchPrefab);
  // The nested benches give no name and keep the prefab's, so they are siblings called Bench and
  // need [0] and [1].
  WritePrefab("Row", R"({"object": {"name": "Row",
    "components": [{"type": "SceneIoProbe", "fields": {"targets": [{"ref": "Bench[0]/Seat"}, {"ref": "Bench[1]"}]}}],
    "children": [
      {"prefab": "Bench"},
      {"prefab": "Bench", "overrides": {"Seat/Cushion": {"fields": {"SceneIoProbe": {"target": {"ref": "Bench[0]"}}}}}}
    ]}})");
  const std::string scene = R"({"objects": [{"prefab": "Row", "name": "Front"}, {"prefab": "Row", "name": "Back"}]})";
  ASSERT_EQ(LoadScene(scene), "");
  for (const char* row : {"Front", "Back"}) {
    SCOPED_TRACE(row);
    SceneObject* r = At(row);
    ASSERT_NE(r, nullptr);
    SceneObject* first = r->Child(0);
    SceneObject* second = r->Child(1);
    SceneIoProbe& p = *r->GetComponent<SceneIoProbe>();
    ASSERT_EQ(p.targets.size(), 2u);
    // The first bench's Seat, which is that bench's child 0.
    EXPECT_EQ(p.targets[0].Get(), first->Child(0));
    EXPECT_EQ(p.targets[1].Get(), second);
    // Bench's own references still resolve from the bench, although Row placed it and the scene
    // placed Row.
    EXPECT_EQ(first->GetComponent<SceneIoProbe>()->target.Get(), first->FindByPath("Seat/Cushion"));
    EXPECT_EQ(first->FindByPath("Seat/Cushion")->GetComponent<SceneIoProbe>()->target.Get(), first);
    // This one was overridden in Row, so "Bench[0]" is looked up in Row's objects and gives this
    // row's first bench, neither the second bench's own root nor anything in the other row.
    EXPECT_EQ(second->FindByPath("Seat/Cushion")->GetComponent<SceneIoProbe>()->target.Get(), first);
  }

  // With both files gone, the load that follows can succeed only from the prefabs the library has
  // kept. LoadScene writes the scene itself under a new name, so that one is truly read again.
  fs::remove(dir_ / "prefabs" / "Row.json");
  fs::remove(dir_ / "prefabs" / "Bench.json");
  EXPECT_EQ(LoadScene(scene), "");
  EXPECT_NE(At("Back/Bench"), nullptr);
}

// A frame of several roots: its references reach objects the scene puts in its slots and roots after it,
// the slots are built where they stand (between the frame's own roots, under its objects), and the
// placement's overrides start at the roots the frame made.
TEST_F(SceneFileTest, PrefabsOfSeveralObjectsBuildTheSceneRootsAroundItsSlots) {
  // A prefab of one object, placed in a slot below, to set its closed references beside the open
  // ones of the frame.
  WritePrefab("Bench", kBenchPrefab);
  WritePrefab("Frame", R"({"objects": [
    {"name": "Rig", "components": [{"type": "SceneIoProbe",
      "fields": {"targets": [{"ref": "Rooms/Kitchen/Stove"}, {"ref": "After"}, {"ref": "Yard"}]}}]},
    {"name": "Rooms", "children": [{"name": "Kitchen", "active": false, "children": [{"slot": "Kitchen"}]},
                                   {"name": "Hall", "children": [{"slot": "Hall"}]}]},
    {"slot": "Town"},
    {"name": "Yard"}
  ]})");
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Before"},
    {"prefab": "Frame",
     "overrides": {"Rig": {"fields": {"SceneIoProbe": {"target": {"ref": "Before"}}}}, "Town[1]": {"tag": "Two"}},
     "slots": {
       "Kitchen": [{"name": "Stove", "components": [{"type": "SceneIoProbe", "fields": {"target": {"ref": "Yard"}}}]},
                   {"prefab": "Bench"}],
       "Town": [{"name": "Town"}, {"name": "Town", "children": [{"name": "Square"}]}]}},
    {"name": "After"}
  ]})"),
            "");
  Scene& scene = engine.ActiveScene();
  std::vector<std::string> roots;
  for (int i = 0; i < scene.RootCount(); ++i) roots.push_back(scene.Root(i)->name);
  // The two Towns stand where the frame has its slot, between Rooms and Yard, and the frame's
  // roots stand where the scene placed it, between Before and After.
  EXPECT_EQ(roots, (std::vector<std::string>{"Before", "Rig", "Rooms", "Town", "Town", "Yard", "After"}));
  // "Town[1]" is the second root of that name, index 4 in the scene; At("Town") would find only
  // the first.
  EXPECT_EQ(scene.Root(4)->tag, "Two");
  EXPECT_EQ(scene.Root(4)->ChildCount(), 1);

  SceneIoProbe& rig = ProbeAt("Rig");
  ASSERT_EQ(rig.targets.size(), 3u);
  // An object the scene put into the slot, found by the path it has once built. The Kitchen above
  // it is inactive, which doesn't hide it from the lookup.
  EXPECT_EQ(rig.targets[0].Get(), At("Rooms/Kitchen/Stove"));
  EXPECT_EQ(rig.targets[1].Get(), At("After"));
  EXPECT_EQ(rig.targets[2].Get(), At("Yard"));
  EXPECT_EQ(rig.target.Get(), At("Before"));
  // The other way round: an object from the scene's slot content refers to one of the frame's
  // roots.
  EXPECT_EQ(ProbeAt("Rooms/Kitchen/Stove").target.Get(), At("Yard"));
  // Bench still resolves its paths from its own root, even inside a slot of a prefab whose
  // references reach the whole scene.
  EXPECT_EQ(ProbeAt("Rooms/Kitchen/Bench").target.Get(), At("Rooms/Kitchen/Bench/Seat/Cushion"));
  // Only Stove and Bench: the slot itself leaves no object behind.
  EXPECT_EQ(At("Rooms/Kitchen")->ChildCount(), 2);
  EXPECT_EQ(At("Rooms/Hall")->ChildCount(), 0);  // a slot nobody fills builds nothing
}

// Covers the four states a component can be in after a load: plain, disabled, on an inactive
// object, and inside a prefab.
TEST_F(SceneFileTest, MomentsRunOnceAfterTheWholeFileIsBuilt) {
  WritePrefab("Bench", kBenchPrefab);
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Early", "components": [{"type": "SceneIoProbe", "fields": {"count": 3, "target": {"ref": "Late"}}}]},
    {"name": "Off", "components": [{"type": "SceneIoProbe", "enabled": false}]},
    {"name": "Hidden", "active": false, "components": [{"type": "SceneIoProbe"}]},
    {"prefab": "Bench"},
    {"name": "Late"}
  ]})"),
            "");
  SceneIoProbe& early = ProbeAt("Early");
  SceneIoProbe& off = ProbeAt("Off");
  SceneIoProbe& hidden = ProbeAt("Hidden");
  SceneIoProbe& bench = ProbeAt("Bench/Seat/Cushion");
  EXPECT_EQ(early.targetAtCreate, At("Late"));  // fields and references are set before any moment
  EXPECT_EQ(early.countAtCreate, 3);
  // The prefab's references are filled by then too; the empty path gives the instance's root.
  EXPECT_EQ(bench.targetAtCreate, At("Bench"));
  // Two frames, so that a moment repeated each frame would count 2 and not 1.
  engine.RunFrame(1.0 / 60.0);
  engine.RunFrame(1.0 / 60.0);
  struct Expect {
    SceneIoProbe* probe;
    int creates, enables, starts;
  } table[] = {{&early, 1, 1, 1}, {&off, 1, 0, 0}, {&hidden, 0, 0, 0}, {&bench, 1, 1, 1}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.probe->Object().name);
    EXPECT_EQ(e.probe->creates, e.creates);
    EXPECT_EQ(e.probe->enables, e.enables);
    EXPECT_EQ(e.probe->starts, e.starts);
  }
}

// Nested(2) gives {"objects": [{"name": "N", "children": [{"name": "N", "children": []}]}]}: the
// first loop opens each object and the second closes its list and braces.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// The prefabs written first are the bad or special ones the cases place. Each case then loads one
// text, which must fail with a message holding every expected part.
TEST_F(SceneFileTest, BadFilesFailWithOneMessageNamingFileAndPath) {
  // A sound prefab, used where the fault is in the placement: its overrides or its children.
  WritePrefab("Box", R"({"object": {"name": "Box", "children": [{"name": "Lid"}]}})");
  // These two place each other, which must be reported as a cycle with the chain of placements and
  // not followed without end.
  WritePrefab("Loop1", R"({"object": {"name": "L1", "children": [{"prefab": "Loop2"}]}})");
  WritePrefab("Loop2", R"({"object": {"name": "L2", "children": [{"prefab": "Loop1"}]}})");
  // The text stops after 20 characters, so its syntax error is expected at column 21.
  WritePrefab("Broken", R"({"object": {"name": )");
  // The fault lies in the prefab, so the message names the prefab's file and path first, then
  // where it was placed.
  WritePrefab("BadInside", R"({"object": {"name": "B", "components": [{"type": "Nope"}]}})");
  // A case puts a root called Outside in the scene, and the reference must fail all the same: a
  // prefab with a single "object" sees only its own tree.
  WritePrefab("Escapes", R"({"object": {"name": "E",
    "components": [{"type": "SceneIoProbe", "fields": {"target": {"ref": "Outside"}}}]}})");
  // The "objects" form of a prefab, allowed only among a scene's own objects, and with a slot to
  // fill or to misname.
  WritePrefab("Group", R"({"objects": [{"name": "Room", "children": [{"slot": "Room"}]}]})");
  WritePrefab("Twice", R"({"objects": [{"slot": "A"}, {"slot": "A"}]})");
  // References of this form are looked up in the whole scene, yet a failure must still name the
  // prefab file that wrote them.
  WritePrefab("Pointing", R"({"objects": [{"name": "P",
    "components": [{"type": "SceneIoProbe", "fields": {"target": {"ref": "Nobody"}}}]}]})");
  // Ends where the fields object goes, so a case adds that object and then }]}]} to close the
  // component, its list, the object, the objects and the file. The two Twins are there for the
  // ambiguous and out-of-range references.
  const std::string probe = R"({"objects": [{"name": "A", "children": [{"name": "Twin"}, {"name": "Twin"}],
      "components": [{"type": "SceneIoProbe", "fields": )";
  struct Case {
    std::string text;
    std::vector<std::string> expected;  // substrings of the one message
  } cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\",, }\n]}", {"bad.json: line 2, column 16: syntax error"}},
      {"[]", {"bad.json: expected an object, got an array of 0"}},
      {R"({})", {R"(bad.json: missing key "objects")"}},
      {R"({"objects": [], "extra": 1})", {R"(bad.json: /extra: unknown key "extra" (expected one of: objects))"}},
      {R"({"objects": {}})", {"bad.json: /objects: expected an array of objects, got an object"}},
      {R"({"objects": [{"tag": "x"}]})", {R"(bad.json: /objects/0: missing key "name")"}},
      {R"({"objects": [{"name": "A"}, {"name": "B", "colour": 1}]})", {R"(bad.json: /objects/1/colour: unknown key)"}},
      {R"({"objects": [{"name": "A", "layer": 32}]})", {"bad.json: /objects/0/layer: expected a layer 0..31, got 32"}},
      {R"({"objects": [{"name": "A", "active": 0}]})", {"bad.json: /objects/0/active: expected true or false, got 0"}},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       {"bad.json: /objects/0/position: expected an array of 3 numbers, got an array of 2"}},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "SceneIoOther"},
           {"type": "Nope"}]}]}]})",
       {R"(bad.json: /objects/0/children/0/components/1/type: unknown component type "Nope")"}},
      {probe + R"({"sped": 1}}]}]})",
       {R"(bad.json: /objects/0/components/0/fields/sped: unknown field "sped" of SceneIoProbe (its fields: count,)"}},
      {probe + R"({"count": 2.5}}]}]})", {"/objects/0/components/0/fields/count: expected an integer, got 2.5"}},
      {probe + R"({"count": 3000000000}}]}]})", {"/fields/count: integer out of range: 3000000000"}},
      {probe + R"({"speed": "fast"}}]}]})", {R"(/fields/speed: expected a number, got "fast")"}},
      {probe + R"({"flag": 1}}]}]})", {"/fields/flag: expected true or false, got 1"}},
      {probe + R"({"label": 3}}]}]})", {"/fields/label: expected a string, got 3"}},
      {probe + R"({"v3": [1, "x", 3]}}]}]})", {R"(/fields/v3/1: expected a number, got "x")"}},
      {probe + R"({"v2": [1, 2, 3]}}]}]})", {"/fields/v2: expected an array of 2 numbers, got an array of 3"}},
      {probe + R"({"tint": [255, 0, 0]}}]}]})", {"/fields/tint/0: colour channels are 0..1"}},
      {probe + R"({"tint": "#12345"}}]}]})", {R"(/fields/tint: expected [r, g, b], [r, g, b, a] or "#rrggbb[aa]")"}},
      {probe + R"({"tint": "#12345g"}}]}]})", {R"(/fields/tint: expected [r, g, b])"}},
      {probe + R"({"target": "A"}}]}]})", {R"(/fields/target: expected {"ref": "Path/To/Object"} or null, got "A")"}},
      {probe + R"({"target": {"ref": "A", "component": "X"}}}]}]})", {R"(/fields/target/component: unknown key)"}},
      {probe + R"({"target": {"ref": 1}}}]}]})", {"/fields/target/ref: expected a string, got 1"}},
      {probe + R"({"numbers": 3}}]}]})", {"/fields/numbers: expected an array (the field is a list), got 3"}},
      {probe + R"({"numbers": [1, true]}}]}]})", {"/fields/numbers/1: expected an integer, got true"}},
      {probe + R"({"target": {"ref": "Nobody"}}}]}]})",
       {R"(bad.json: /objects/0/components/0/fields/target: reference "Nobody": no object named "Nobody")",
        "among the root objects"}},
      {probe + R"({"targets": [null, {"ref": "A/Kid"}]}}]}]})",
       {R"(/fields/targets/1: reference "A/Kid": no object named "Kid" under "A")"}},
      {probe + R"({"target": {"ref": "A//Twin"}}}]}]})", {R"(reference "A//Twin": empty name in the path)"}},
      {probe + R"({"target": {"ref": "A/Twin"}}}]}]})",
       {R"(/fields/target: reference "A/Twin": ambiguous: 2 objects named "Twin" under "A")",
        "; write Twin[0] to Twin[1]"}},
      {probe + R"({"target": {"ref": "A/Twin[2]"}}}]}]})",
       {R"(reference "A/Twin[2]": no "Twin[2]": only 2 objects named "Twin" under "A")"}},
      {probe + R"({"other": {"ref": "A"}}}]}]})", {R"(/fields/other: reference "A": the object has no SceneIoOther)"}},
      {probe + R"({"other": {"ref": "A", "component": "SceneIoProbe"}}}]}]})",
       {R"(/fields/other/component: field "other" holds SceneIoOther references, not SceneIoProbe)"}},
      {probe + R"({"other": {"ref": "A", "component": "Nope"}}}]}]})",
       {R"(/fields/other/component: unknown component type "Nope")"}},
      {R"({"objects": [{"prefab": "Nope"}]})", {R"(bad.json: /objects/0/prefab: unknown prefab "Nope" (no file )"}},
      {R"({"objects": [{"prefab": "../scenes/Main"}]})",
       {R"(bad.json: /objects/0/prefab: bad prefab name "../scenes/Main")"}},
      {R"({"objects": [{"prefab": "Loop1"}]})",
       {"Loop2.json: /object/children/0/prefab: prefab cycle: Loop1 -> Loop2 -> Loop1 (placed at ",
        "Loop1.json: /object/children/0, placed at bad.json: /objects/0)"}},
      {R"({"objects": [{"name": "A"}, {"prefab": "Broken"}]})",
       {"Broken.json: line 1, column 21: syntax error", "(placed at bad.json: /objects/1)"}},
      {R"({"objects": [{"prefab": "BadInside"}]})",
       {R"(BadInside.json: /object/components/0/type: unknown component type "Nope")",
        "(placed at bad.json: /objects/0)"}},
      {R"({"objects": [{"name": "Outside"}, {"prefab": "Escapes"}]})",
       {R"(Escapes.json: /object/components/0/fields/target: reference "Outside")",
        R"(no object named "Outside" under "E")"}},
      {R"({"objects": [{"prefab": "Box", "overrides": {"Lid/Knob": {"active": false}}}]})",
       {R"(bad.json: /objects/0/overrides/Lid~1Knob: override path "Lid/Knob": no object named "Knob" under "Lid")"}},
      {R"({"objects": [{"prefab": "Box", "overrides": {"Lid": {"fields": {"SceneIoProbe": {"count": 1}}}}}]})",
       {R"(bad.json: /objects/0/overrides/Lid/fields/SceneIoProbe: "Lid" has no component SceneIoProbe)"}},
      {R"({"objects": [{"prefab": "Box", "overrides": {"Lid": {"components": []}}}]})",
       {R"(bad.json: /objects/0/overrides/Lid/components: unknown key "components")"}},
      {R"({"objects": [{"prefab": "Box", "overrides": {"Lid": {"scale": 2}}}]})",
       {"bad.json: /objects/0/overrides/Lid/scale: expected an array of 3 numbers, got 2"}},
      {R"({"objects": [{"name": "A", "children": [{"prefab": "Group"}]}]})",
       {R"(bad.json: /objects/0/children/0/prefab: prefab "Group" holds several objects: only a scene's objects)"}},
      {R"({"objects": [{"prefab": "Group", "position": [0, 0, 0]}]})",
       {R"(bad.json: /objects/0/position: unknown key)"}},
      {R"({"objects": [{"prefab": "Group", "slots": {"Rom": []}}]})",
       {R"(bad.json: /objects/0/slots/Rom: prefab "Group" has no slot "Rom")"}},
      {R"({"objects": [{"prefab": "Group", "slots": {"Room": [{"name": "S", "colour": 1}]}}]})",
       {R"(bad.json: /objects/0/slots/Room/0/colour: unknown key "colour")"}},
      {R"({"objects": [{"prefab": "Group", "slots": {"Room": [{"prefab": "BadInside"}]}}]})",
       {"BadInside.json: /object/components/0/type", "(placed at bad.json: /objects/0/slots/Room/0)"}},
      {R"({"objects": [{"prefab": "Group", "slots": {"Room": [{"slot": "Room"}]}}]})",
       {R"(bad.json: /objects/0/slots/Room/0/slot: unknown key "slot")"}},
      {R"({"objects": [{"prefab": "Group", "overrides": {"Room/Door": {"active": false}}}]})",
       {R"(bad.json: /objects/0/overrides/Room~1Door: override path "Room/Door": no object named "Door")"}},
      {R"({"objects": [{"prefab": "Twice"}]})",
       {R"(Twice.json: /objects/1: slot "A" appears twice (placed at bad.json)"}},
      {R"({"objects": [{"prefab": "Pointing"}]})",
       {R"(Pointing.json: /objects/0/components/0/fields/target: reference "Nobody": no object named "Nobody")"}},
      {R"({"objects": [{"prefab": "Box", "children": [{"slot": "Room"}]}]})",
       {R"(bad.json: /objects/0/children/0/slot: unknown key "slot")"}},
      {Nested(150), {"bad.json: /objects/0/children/0/children/0/", "nested more than 100 deep"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new engine for each case, so that objects left by one load can't satisfy a reference or
    // shift an index in the next. The library, and with it the prefabs, is shared by all cases.
    Engine fresh;
    // Loads straight from the text; "bad.json" is only the name the messages carry, and no such
    // file is written.
    const std::string error = library.LoadText(fresh, c.text, "bad.json", fresh.ActiveScene());
    ASSERT_FALSE(error.empty());
    // The message must stay on one line, even where the bad text itself has several.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST_F(SceneFileTest, SceneNamesStayInsideTheContentFolder) {
  // A valid scene one level above scenes/, exactly where "../Outside" would lead. A loader that
  // joined the name to the folder unchecked would therefore load it without an error.
  Write("Outside.json", R"({"objects": []})");
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"../Outside", R"(bad scene name "../Outside": names are letters, digits)"},
      {"", R"(bad scene name "")"},
      {"a/b", R"(bad scene name "a/b")"},
      {"x..y", R"(bad scene name "x..y")"},
      {"/etc/passwd", R"(bad scene name "/etc/passwd")"},
      {"Nope", R"(scenes/Nope.json: no such file for scene "Nope")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = engine.LoadSceneNow(c.name);
    // The last case has a well-formed name and gets as far as looking for the file, so its message
    // differs: no such file, where the others are refused for the name itself.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // The other side of the rule: capitals, digits, hyphen, underscore, space and a single dot are
  // all accepted, whereas the two dots in "x..y" are not.
  Write("scenes/Fine-name_1.0 b.json", R"({"objects": [{"name": "X"}]})");
  EXPECT_EQ(engine.LoadSceneNow("Fine-name_1.0 b"), "");
}

}  // namespace
}  // namespace sg
