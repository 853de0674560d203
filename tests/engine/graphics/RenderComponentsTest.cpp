// The data components the renderer reads: scene fields (materials written as JSON included), bad data
// logged with defaults kept, run-time material changes surviving copies, line points in own space, text
// anchors, and the Renderer family.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Shared scene for the first and third fixture tests. Its numbers and names are repeated in their
// checks, so edit both together, the spelling "LineRendrer" included. Order counts too: "Template"
// must stay the second object because it is fetched by root index 1. Colours are given both as hex
// text and as number lists so that both forms go through loading.
constexpr const char* kScene = R"({"objects": [
  {"name": "Person", "components": [{"type": "SkinnedMeshRenderer", "fields": {
      "mesh": "capsule", "meshSize": [0.5, 1.8, 0.5],
      "materials": [{"color": "#ff000080", "mainTexture": "body"}, {"mainTexture": "face"}]}}]},
  {"name": "Template", "active": false, "components": [{"type": "MeshRenderer", "fields": {
      "mesh": "sphere", "materials": [{"color": [0, 0, 1]}]}}]},
  {"name": "LineRendrer", "components": [{"type": "LineRenderer", "fields": {
      "positions": [[0, 0, 0], [0, 0, 2]], "useWorldSpace": false, "startWidth": 0.2, "endWidth": 0.05,
      "material": {"color": [0, 1, 0], "mainTexture": "dash"}}}]},
  {"name": "Plaque", "components": [{"type": "TextMesh", "fields": {
      "text": "Week 1", "anchor": "upper-right", "characterSize": 0.5, "color": [0, 0, 0]}}]},
  {"name": "Lamp", "components": [{"type": "Light", "fields": {"type": "point", "intensity": 2, "range": 5}}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 85, "nearClipPlane": 0.1}},
      {"type": "PostProcessVolume", "fields": {"focusDistance": 0.57, "aperture": 10, "focalLength": 32,
                                               "vignetteSmoothness": 0.3}},
      {"type": "ParticleSystem", "fields": {"emissionRate": 12, "startSpeed": 3, "minParticleSize": 0.01,
                                            "shape": "sphere", "simulateInWorldSpace": true}}]}
]})";

// gtest builds a new fixture for each TEST_F, so each test starts with its own TestGame and no
// objects or log lines carry over from another.
class RenderComponentsTest : public ::testing::Test {
 protected:
  // LoadInline reports problems as text, and an empty string means the scene was accepted. Field
  // errors inside a component don't count here: the bad-data test loads its scene through this
  // same check.
  void Load(const char* json = kScene) { ASSERT_EQ(game.LoadInline(json), ""); }
  // Finds a component by object name and type. T may be a base class: asking for MeshRenderer or
  // Renderer on "Person" gives its SkinnedMeshRenderer.
  template <class T>
  T& Get(const char* object) {
    SceneObject* o = game.Find(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object;
    return *c;
  }
  TestGame game;
};

TEST_F(RenderComponentsTest, SceneFieldsReachEveryComponent) {
  Load();
  auto& body = Get<SkinnedMeshRenderer>("Person");
  EXPECT_EQ(body.mesh, "capsule");
  ASSERT_NE(body.Mesh(), nullptr);
  // meshSize is the full extent and the mesh is centred on its origin, so a height of 1.8 puts the
  // top at 0.9.
  EXPECT_NEAR(body.Mesh()->boundsMax.y, 0.9f, 1e-5f);
  ASSERT_EQ(body.materials.size(), 2u);
  // The last hex pair is alpha: 80 is 128 of 255. The second material names no colour and so stays
  // opaque white.
  EXPECT_EQ(body.materials[0], (Material{{1, 0, 0, 128.0f / 255.0f}, "body"}));
  EXPECT_EQ(body.materials[1], (Material{{1, 1, 1, 1}, "face"}));
  // Once an active object's materials are parsed, the JSON kept for them is cleared. The copy test
  // below depends on this, since a list still waiting here could overwrite run-time changes.
  EXPECT_TRUE(body.sceneMaterials->is_null());
  // Comparing addresses shows that the lookup by base type returns the same component and not a
  // second one beside it.
  EXPECT_EQ(&Get<MeshRenderer>("Person"), &body);
  // Even through a Renderer reference, Type() names the concrete class.
  EXPECT_EQ(Get<Renderer>("Person").Type().name, "SkinnedMeshRenderer");

  auto& line = Get<LineRenderer>("LineRendrer");
  EXPECT_EQ(line.positions.size(), 2u);
  EXPECT_FALSE(line.useWorldSpace);
  EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line.endWidth, 0.05f);
  EXPECT_EQ(line.material, (Material{{0, 1, 0, 1}, "dash"}));

  auto& text = Get<TextMesh>("Plaque");
  EXPECT_EQ(text.text, "Week 1");
  // Pivots run from 0 at the left and bottom to 1 at the right and top, so upper-right is (1, 1).
  EXPECT_EQ(text.AnchorPivot(), Vec2(1, 1));
  EXPECT_EQ(Get<Light>("Lamp").Kind(), LightType::Point);
  EXPECT_FLOAT_EQ(Get<Light>("Lamp").range, 5.0f);

  Camera* cam = Camera::Main(game.engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 85.0f);
  auto& volume = Get<PostProcessVolume>("Main Camera");
  EXPECT_FLOAT_EQ(volume.focusDistance, 0.57f);
  EXPECT_FLOAT_EQ(volume.aperture, 10.0f);
  EXPECT_FLOAT_EQ(volume.focalLength, 32.0f);
  EXPECT_FLOAT_EQ(volume.vignetteSmoothness, 0.3f);
  auto& fx = Get<ParticleSystem>("Main Camera");
  EXPECT_FLOAT_EQ(fx.emissionRate, 12.0f);
  EXPECT_FLOAT_EQ(fx.minParticleSize, 0.01f);
  // No call has started the system: loading the scene is enough to set it playing.
  EXPECT_TRUE(fx.IsPlaying());
  // This object carries a camera, a volume and a particle system, and none of them may count as a
  // Renderer. Code that walks the Renderer family will therefore not meet particle systems.
  EXPECT_EQ(game.Find("Main Camera")->GetComponent<Renderer>(), nullptr);
}

TEST_F(RenderComponentsTest, BadDataIsLoggedAndDefaultsStay) {
  // One fault per object, so that each expected log line can be traced to a single cause: a
  // misspelt key, a mesh that is not a built-in shape, a colour component above 1, and names
  // outside the accepted sets for light, anchor and shape.
  Load(R"({"objects": [
    {"name": "Rock", "components": [{"type": "MeshRenderer", "fields": {
        "mesh": "models/rock.obj", "materials": [{"colour": [1, 0, 0]}]}}]},
    {"name": "Rope", "components": [{"type": "LineRenderer", "fields": {"material": {"color": [2, 0, 0]}}}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "spot"}}]},
    {"name": "Sign", "components": [{"type": "TextMesh", "fields": {"anchor": "top-left"}}]},
    {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"shape": "box"}}]}
  ]})");
  // A message names the component type, the object and then the path to the fault. The [0] is the
  // index within the materials list, and ParseMaterial's own text follows the prefix.
  for (const char* line :
       {R"(MeshRenderer on "Rock": materials: [0] unknown key "colour")",
        R"(MeshRenderer on "Rock": mesh "models/rock.obj" is not a procedural shape)",
        R"(LineRenderer on "Rope": material: color: expected)", R"(Light on "Sun": unknown type "spot")",
        R"(TextMesh on "Sign": unknown anchor "top-left")", R"(ParticleSystem on "Fx": unknown shape "box")"}) {
    EXPECT_TRUE(game.log.Contains(line)) << line;
  }
  auto& rock = Get<MeshRenderer>("Rock");
  // A rejected entry still keeps its slot: one bad material in gives one default Material out, so
  // later entries would not shift to other indices.
  EXPECT_EQ(rock.materials, std::vector<Material>{Material{}});
  EXPECT_EQ(rock.Mesh(), nullptr);
  EXPECT_EQ(Get<LineRenderer>("Rope").material, Material{});
  // An unknown light type falls back to directional, and the unknown anchor below falls back to
  // the centre pivot.
  EXPECT_EQ(Get<Light>("Sun").Kind(), LightType::Directional);
  EXPECT_EQ(Get<TextMesh>("Sign").AnchorPivot(), Vec2(0.5f, 0.5f));
}

TEST_F(RenderComponentsTest, MaterialsChangedAtRunTimeSurviveCopies) {
  Load();
  SceneObject& person = *game.Find("Person");
  auto& body = *person.GetComponent<SkinnedMeshRenderer>();
  // These names differ from the scene's "body" and "face". A copy that went back to the scene data
  // would show the old names and fail the comparison below.
  body.materials[0].mainTexture = "poop_body";
  body.materials[1].mainTexture = "poop_face";
  SceneObject& copy = game.engine.Instantiate(person);
  auto* copied = copy.GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->materials, body.materials);

  // A template never made active still holds the scene's list; its copies read it at their creation.
  SceneObject* tmpl = game.ActiveScene().Root(1);
  // Guards the index: if the scene's objects are reordered, the test stops here instead of
  // checking some other object's materials.
  ASSERT_EQ(tmpl->name, "Template");
  SceneObject& ball = game.engine.Instantiate(*tmpl);
  ball.SetActive(true);
  // The three-number colour gets alpha 1, and the texture left out of the JSON is an empty name.
  EXPECT_EQ(ball.GetComponent<MeshRenderer>()->materials, (std::vector<Material>{{{0, 0, 1, 1}, ""}}));
}

TEST_F(RenderComponentsTest, OwnSpaceLinePointsFollowTheirObject) {
  SceneObject& holder = game.ActiveScene().CreateObject("LineRendrer");
  auto& line = holder.AddComponent<LineRenderer>();
  line.positions = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}};
  // A new line has its points in world space, so they come back exactly as stored.
  EXPECT_EQ(line.WorldPositions(), line.positions);

  line.useWorldSpace = false;
  holder.transform.localPosition = {5, 1, 0};
  holder.transform.SetLocalEulerAngles({0, 90, 0});
  holder.transform.localScale = {2, 2, 2};
  // Scale is applied first, then rotation, then the offset. Point (1, 0, 2) doubles to (2, 0, 4),
  // yaw 90 turns it to (4, 0, -2), and adding (5, 1, 0) gives (9, 1, -2).
  const std::vector<Vec3> world = line.WorldPositions();
  const Vec3 expected[] = {{5, 1, 0}, {9, 1, 0}, {9, 1, -2}};
  ASSERT_EQ(world.size(), 3u);
  // The rotation brings in float rounding, so points are compared by distance and not for
  // equality.
  for (int i = 0; i < 3; ++i) EXPECT_LT(glm::distance(world[i], expected[i]), 1e-4f) << i;
}

TEST(TextMeshTest, AnchorsPlaceTheTextBlock) {
  // The nine valid names cover each mix of row and column. The last three entries show that a half
  // name, an empty one and one in other letter case all give the centre: matching is exact and
  // case-sensitive.
  const std::pair<const char*, Vec2> cases[] = {
      {"upper-left", {0, 1}},
      {"upper-center", {0.5f, 1}},
      {"upper-right", {1, 1}},
      {"middle-left", {0, 0.5f}},
      {"middle-center", {0.5f, 0.5f}},
      {"middle-right", {1, 0.5f}},
      {"lower-left", {0, 0}},
      {"lower-center", {0.5f, 0}},
      {"lower-right", {1, 0}},
      {"lower", {0.5f, 0.5f}},
      {"", {0.5f, 0.5f}},
      {"Upper-Left", {0.5f, 0.5f}},
  };
  TestGame game;
  auto& text = game.ActiveScene().CreateObject("Sign").AddComponent<TextMesh>();
  for (const auto& [anchor, pivot] : cases) {
    // One component serves all cases, so AnchorPivot must follow the current text of the field and
    // not a pivot worked out earlier.
    text.anchor = anchor;
    EXPECT_EQ(text.AnchorPivot(), pivot) << anchor;
  }
}

TEST(MaterialTest, ParsesTheSceneColourFormsAndNamesWhatIsWrong) {
  // errorPart is a fragment that must occur in the message, so wording around it may change. It is
  // not looked at when ok is true.
  struct Case {
    const char* json;
    bool ok;
    const char* errorPart;
  } cases[] = {
      {R"({})", true, ""},
      {R"({"color": [0.5, 0.25, 1], "mainTexture": "gull"})", true, ""},
      {R"({"color": "#336699cc"})", true, ""},
      {R"([1, 0, 0])", false, "a material is an object"},
      {R"({"color": [1, 0]})", false, "color: expected"},
      {R"({"color": [1, 0, 1.5]})", false, "color: expected"},
      {R"({"color": "#12345"})", false, "color: expected"},
      {R"({"mainTexture": 3})", false, "mainTexture: expected a texture name"},
      {R"({"texture": "x"})", false, "unknown key \"texture\""},
      {R"({"glow": 1.5})", false, "glow: expected a number 0..1"},
      {R"({"glow": "bright"})", false, "glow: expected a number 0..1"},
  };
  for (const Case& c : cases) {
    // Starts from values no case contains, so a field that was overwritten can be told from one
    // left alone.
    Material m{{0.1f, 0.1f, 0.1f, 0.1f}, "before"};
    std::string error;
    EXPECT_EQ(ParseMaterial(nlohmann::json::parse(c.json), m, error), c.ok) << c.json;
    if (c.ok) continue;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " -> " << error;
    // After a failure the texture name must be the old one, also when mainTexture itself was the
    // bad value.
    EXPECT_EQ(m.mainTexture, "before") << c.json;
  }
  Material m;
  std::string error;
  ASSERT_TRUE(ParseMaterial(nlohmann::json::parse(R"({"color": "#336699cc"})"), m, error));
  // Exact equality holds because each channel is its byte divided by 255, the same sum as on the
  // expected side.
  EXPECT_EQ(m.color, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xcc / 255.0f}));
  // Glow is optional and stays at the default 0 when the JSON leaves it out.
  EXPECT_EQ(m.glow, 0.0f);
  ASSERT_TRUE(ParseMaterial(nlohmann::json::parse(R"({"glow": 0.75})"), m, error));
  EXPECT_EQ(m.glow, 0.75f);
}

}  // namespace
}  // namespace sg
