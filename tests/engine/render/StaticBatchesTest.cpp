// The still town's batches: what joins them (a mesh nothing can move, once it has stayed put), that a
// batched mesh which changes in any way is drawn as it now is, that one which keeps moving stays out, and
// that batching leaves the beach menu's picture as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/StaticBatches.h"
#include "game/common/SaveKeys.h"
#include "tests/engine/render/RenderFixture.h"

namespace sg {
namespace {

class StaticBatchesTest : public RenderFixture {
 protected:
  // Runs frames until the still meshes have settled into their batches.
  Pixels Settle() {
    for (int i = 0; i < StaticBatches::kSettleFrames; ++i) Frame();
    return Frame();
  }
};

// A red box at x = -1 under a plain parent.
constexpr const char* kStill = R"(,
  {"name": "Holder", "children": [
    {"name": "Box", "position": [-1, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [0.8, 0.8, 0.8], "materials": [{"color": [1, 0, 0]}]}}]}]})";

TEST_F(StaticBatchesTest, MeshesNothingCanMoveJoinOnceTheyHaveStayedPut) {
  struct Case {
    const char* what;
    std::string objects;
    int batched;
  } cases[] = {
      {"a plain mesh", kStill, 1},
      {"under a body", R"(, {"name": "Body", "components": [{"type": "RigidBody", "fields": {"isKinematic": true}}],
        "children": [{"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]}]})",
       0},
      {"under an animation controller", R"(, {"name": "Rig", "components": [{"type": "AnimationController"}],
        "children": [{"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]}]})",
       0},
      {"an animated body",
       R"(, {"name": "Box", "position": [0, 1, 0], "components": [{"type": "SkinnedMeshRenderer"}]})", 0},
      {"see-through", R"(, {"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
        "fields": {"materials": [{"color": [1, 0, 0, 0.5]}]}}]})",
       0},
  };
  Open(108, 192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(LookingAlongZ(c.objects));
    Frame();
    EXPECT_EQ(Stats().batched, 0) << "not before it has stayed put";
    Settle();
    EXPECT_EQ(Stats().batched, c.batched);
    EXPECT_GT(Stats().opaque.triangles + Stats().world.triangles, 0) << "drawn either way";
  }
}

TEST_F(StaticBatchesTest, ABatchedMeshThatChangesIsDrawnAsItNowIs) {
  struct Case {
    const char* change;
    std::function<void(TestGame&)> apply;
    bool redLeft, redRight, greenLeft;  // what shows at x = -1 and x = 1 after the change
  } cases[] = {
      {"moved", [](TestGame& g) { g.Find("Box")->transform.localPosition.x = 1; }, false, true, false},
      {"its parent moved", [](TestGame& g) { g.Find("Holder")->transform.localPosition.x = 2; }, false, true, false},
      {"scaled to nothing", [](TestGame& g) { g.Find("Box")->transform.localScale = Vec3(0.0f); }, false, false, false},
      {"recoloured",
       [](TestGame& g) {
         g.Find("Box")->GetComponent<MeshRenderer>()->materials[0].color = {0, 1, 0, 1};
       },
       false, false, true},
      {"made inactive", [](TestGame& g) { g.Find("Box")->SetActive(false); }, false, false, false},
      {"its renderer disabled", [](TestGame& g) { g.Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false); },
       false, false, false},
      {"destroyed", [](TestGame& g) { g.engine.Destroy(g.Find("Box")); }, false, false, false},
  };
  Open(108, 192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Load(LookingAlongZ(kStill));
    const Pixels before = Settle();
    ASSERT_EQ(Stats().batched, 1);
    ASSERT_TRUE(IsRed(AtWorld(before, {-1, 1, -0.4f})));
    c.apply(game);
    // The frame after the change (a destroyed object goes at the end of the frame that asked for it).
    Frame();
    const Pixels after = Frame();
    EXPECT_EQ(Stats().batched, 0);
    EXPECT_EQ(IsRed(AtWorld(after, {-1, 1, -0.4f})), c.redLeft);
    EXPECT_EQ(IsRed(AtWorld(after, {1, 1, -0.4f})), c.redRight);
    EXPECT_EQ(IsGreen(AtWorld(after, {-1, 1, -0.4f})), c.greenLeft);
  }
}

TEST_F(StaticBatchesTest, AMeshThatKeepsMovingStaysOutOfBatches) {
  Open(108, 192);
  Load(LookingAlongZ(kStill));
  SceneObject* box = game.Find("Box");
  for (int leave = 0; leave < StaticBatches::kMaxLeaves; ++leave) {
    Settle();
    EXPECT_EQ(Stats().batched, 1) << "back in after leave " << leave;
    box->transform.localPosition.z += 0.5f;
  }
  const Pixels p = Settle();
  EXPECT_EQ(Stats().batched, 0);
  EXPECT_TRUE(IsRed(AtWorld(p, box->transform.Position() - Vec3(0, 0, 0.4f)))) << "drawn alone where it is";
}

// A player a few days in, whose scene opens on the menu.
void FewDaysIn(MemorySaveStore& s) {
  for (const SaveKey& key : {save_keys::kTuto, save_keys::kTutoUIMenu, save_keys::kTutoMenu, save_keys::Design(0),
                             save_keys::Seagull(0), save_keys::SceneUnlock(0)})
    s.SetInt(key, 1);
  s.SetInt(save_keys::kDay, 3);
  s.SetInt(save_keys::kLevel, 3);
  s.SetInt(save_keys::kWeek, 1);
}

// The same frame of the real beach menu drawn before its town has settled into batches and after:
// batching moves no pixel (beyond rounding: batches are placed on the CPU, meshes alone on the GPU).
TEST_F(StaticBatchesTest, TheBeachMenuLooksTheSameBatched) {
  Open(216, 384);
  FewDaysIn(game.save);
  ASSERT_EQ(game.LoadScene("Game"), "");
  // The scene settles without being drawn; then one frame is drawn over and over.
  game.engine.SetRenderer({});
  game.RunFrames(30);
  // Its second drawing: the canvas's text is drawn at its own size from its second frame (Font::Atlas).
  window->Draw();
  window->Draw();
  const Pixels alone = window->ReadPixels();
  ASSERT_EQ(Stats().batched, 0);
  for (int i = 0; i < StaticBatches::kSettleFrames; ++i) window->Draw();
  const Pixels batched = window->ReadPixels();
  EXPECT_GT(Stats().batched, 200) << "the town is batched";
  int differing = 0;
  for (size_t i = 0; i < alone.rgba.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(alone.rgba[i + k] - batched.rgba[i + k]));
    differing += most > 8 ? 1 : 0;
  }
  EXPECT_LT(differing, static_cast<int>(alone.rgba.size() / 4 / 200)) << "pixels off by more than 8 levels";
}

}  // namespace
}  // namespace sg
