// Pointer moments over objects: a tap on a collider seen by the main camera reaches that object, and the
// object that took the press hears the drag and the release even when the pointer leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerPicking.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

class PointerProbe : public Component {
 public:
  std::vector<std::string> heard;
  void OnPointerDown() override { heard.push_back("down"); }
  void OnPointerDrag() override { heard.push_back("drag"); }
  void OnPointerUp() override { heard.push_back("up"); }
};
SG_REGISTER_COMPONENT(PointerProbe, t) {}

class PointerPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = game.ActiveScene();
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    // A 2 m box 10 m ahead fills the middle of the screen; the other sits far to the left.
    middle = &MakeBox("Middle", {0, 0, 10});
    MakeBox("Left", {-40, 0, 10});
    game.RunFrames(2);
  }
  PointerProbe& MakeBox(const std::string& name, Vec3 at) {
    SceneObject& box = game.ActiveScene().CreateObject(name);
    box.transform.localPosition = at;
    box.AddComponent<BoxCollider>().size = Vec3(2.0f);
    return box.AddComponent<PointerProbe>();
  }
  TestGame game;
  PointerProbe* middle = nullptr;
  const Vec2 centre{540, 960};
};

TEST_F(PointerPickingTest, PressDragAndReleaseGoToTheObjectThatTookThePress) {
  game.PointerDown(centre);
  game.input.PointerMove({5, 5});  // off every collider
  game.RunFrames(2);
  game.PointerUp();
  EXPECT_EQ(middle->heard, (std::vector<std::string>{"down", "drag", "drag", "up"}));
}

TEST_F(PointerPickingTest, APressOverNothingReachesNobody) {
  game.Tap({1000, 1800});
  EXPECT_TRUE(middle->heard.empty());
  game.ActiveScene().Find("Main Camera")->SetActive(false);
  game.Tap(centre);
  EXPECT_TRUE(middle->heard.empty()) << "no main camera, nothing under the pointer";
}

TEST_F(PointerPickingTest, AVolumeOnTheIgnoreRaycastLayerLetsThePressThroughToWhatLiesBehind) {
  SceneObject& volume = game.ActiveScene().CreateObject("Volume");
  volume.transform.localPosition = {0, 0, 5};
  auto& box = volume.AddComponent<BoxCollider>();
  box.size = Vec3(4.0f);
  box.isTrigger = true;
  PointerProbe& front = volume.AddComponent<PointerProbe>();
  game.RunFrames(1);
  game.Tap(centre);
  EXPECT_EQ(front.heard, (std::vector<std::string>{"down", "up"})) << "a trigger takes the press";
  EXPECT_TRUE(middle->heard.empty());
  volume.layer = kIgnoreRaycastLayer;
  game.RunFrames(1);
  game.Tap(centre);
  EXPECT_EQ(front.heard.size(), 2u);
  EXPECT_EQ(middle->heard, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace sg
