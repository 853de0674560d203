// Camera: world <-> screen conversions round-trip for moved, turned and parented cameras on several
// screen shapes; the field of view reaches the screen's edges; rays pass through their pixel; the view
// matrix's mirror makes outward faces turn clockwise on screen; the main camera is found by tag.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/ProceduralMesh.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Places cameras in a TestGame scene, sets the engine's screen size and checks Camera's
// conversions against each other and against points worked out from the camera's position and
// rotation. A screen point is in pixels from the bottom left corner, with the depth along the
// camera's forward as z. Tolerances are absolute for each component, so the round trips widen them
// with depth, where a small error in pixels grows into a large one in the world. The last tests
// leave projection aside and check which camera Main and Showing choose from tag, active and
// enabled state and depth.
void ExpectVec(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct Placement {
  const char* label;
  Vec3 position, euler;
  bool parented;  // under a moved, turned and non-uniformly scaled parent
};

// The order matters: the field of view test takes entry 0 because there world and camera axes
// coincide, and the ray and matrix tests take the turned entry 1.
constexpr Placement kPlacements[] = {
    {"origin", {0, 0, 0}, {0, 0, 0}, false},
    {"moved and turned", {3, -2, 7}, {10, 200, 30}, false},
    {"looking straight down", {0, 15, 0}, {90, 45, 0}, false},
    {"under a parent", {1, 2, 3}, {-20, 75, 5}, true},
};

// Tall, wide and square: on a square alone, swapped width and height would go unnoticed.
constexpr Vec2 kScreens[] = {{1080, 1920}, {1920, 1080}, {640, 640}};

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const Placement& p) {
    Scene& scene = game.ActiveScene();
    SceneObject* parent = nullptr;
    if (p.parented) {
      parent = &scene.CreateObject("Rig");
      parent->transform.localPosition = {-4, 1, 2};
      parent->transform.SetLocalEulerAngles({0, 30, 10});
      // A turned child under uneven scale has a sheared world matrix, so conversions that inverted
      // that matrix whole, and not just position and rotation, would fail the depth checks.
      parent->transform.localScale = {2, 0.5f, 3};
    }
    SceneObject& o = scene.CreateObject("Cam", parent);
    o.transform.localPosition = p.position;
    o.transform.SetLocalEulerAngles(p.euler);
    o.transform.localScale = {1.5f, 1.5f, 0.2f};  // a camera ignores its own scale
    return o.AddComponent<Camera>();
  }
  TestGame game;
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrips) {
  for (const Placement& p : kPlacements) {
    Camera& cam = MakeCamera(p);
    for (Vec2 screen : kScreens) {
      game.engine.screenSize = screen;
      const Vec3 points[] = {{0, 0, 0.5f}, {screen.x, screen.y, 10}, {screen / 2.0f, 300}, {123, 456, 3.7f}};
      for (Vec3 s : points) {
        SCOPED_TRACE(std::string(p.label) + " on " + std::to_string(int(screen.x)) + "x" +
                     std::to_string(int(screen.y)));
        const Vec3 world = cam.ScreenToWorldPoint(s);
        // Pixels and depth share one tolerance: 0.002 up to depth 1, then growing with it, so 0.6
        // at depth 300.
        ExpectVec(cam.WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
        // Depth is the distance along the camera's forward, whatever the scale.
        EXPECT_NEAR(glm::dot(world - cam.GetTransform().Position(), cam.GetTransform().Forward()), s.z, 1e-3f * s.z);
      }
    }
  }
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
  for (const Placement& p : kPlacements) {
    Camera& cam = MakeCamera(p);
    const Transform& t = cam.GetTransform();
    for (Vec2 screen : kScreens) {
      game.engine.screenSize = screen;
      for (Vec3 local : {Vec3(0, 0, 5), Vec3(1, -2, 8), Vec3(-30, 12, 90), Vec3(0.1f, 0.2f, 0.4f)}) {
        SCOPED_TRACE(p.label);
        // Built from position and rotation only. The scale set in MakeCamera is left out, so the
        // depth must come back as local.z itself.
        const Vec3 world = t.Position() + t.Rotation() * local;
        const Vec3 s = cam.WorldToScreenPoint(world);
        EXPECT_NEAR(s.z, local.z, 1e-3f * local.z);
        ExpectVec(cam.ScreenToWorldPoint(s), world, 1e-3f * local.z);
      }
    }
  }
}

TEST_F(CameraTest, FieldOfViewAndAspectReachTheScreenEdges) {
  Camera& cam = MakeCamera(kPlacements[0]);
  cam.fieldOfView = 85.0f;
  game.engine.screenSize = {1080, 1920};
  const float d = 12.0f;
  // The field of view spans the screen's height: half of 85 degrees at depth 12 gives up = 12 x
  // tan 42.5 = 11.0, and the width follows from the aspect, right = 11.0 x 0.5625 = 6.19.
  const float up = d * std::tan(0.5f * 85.0f * kDeg2Rad);
  const float right = up * 1080.0f / 1920.0f;
  ExpectVec(cam.WorldToScreenPoint({0, 0, d}), {540, 960, d}, 1e-2f);
  ExpectVec(cam.WorldToScreenPoint({0, up, d}), {540, 1920, d}, 1e-2f);
  ExpectVec(cam.WorldToScreenPoint({right, -up, d}), {1080, 0, d}, 1e-2f);
  // Behind the camera, depth comes out negative.
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -3}).z, 0.0f);
  // This point lies in the camera's own plane, where depth is 0 and a plain perspective divide
  // would give infinity.
  const Vec3 onPlane = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneThroughItsPixel) {
  Camera& cam = MakeCamera(kPlacements[1]);
  cam.nearClipPlane = 0.5f;
  game.engine.screenSize = {1920, 1080};
  for (Vec2 pixel : {Vec2(960, 540), Vec2(10, 1000), Vec2(1900, 30)}) {
    const Ray ray = cam.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    ExpectVec(cam.WorldToScreenPoint(ray.origin), {pixel, 0.5f}, 1e-2f);
    // Only x and y are compared: 40 is a length along the ray, and off the screen's centre that is
    // less than 40 of depth.
    const Vec3 along = cam.WorldToScreenPoint(ray.GetPoint(40.0f));
    EXPECT_NEAR(along.x, pixel.x, 1e-2f);
    EXPECT_NEAR(along.y, pixel.y, 1e-2f);
  }
}

TEST_F(CameraTest, MatricesMatchTheConversionsAndTurnFrontFacesClockwise) {
  Camera& cam = MakeCamera(kPlacements[1]);
  game.engine.screenSize = {1080, 1920};
  const Transform& t = cam.GetTransform();
  // The eye looks down -z, as OpenGL expects.
  const Vec4 eye = cam.ViewMatrix() * Vec4(t.Position() + t.Forward() * 4.0f, 1.0f);
  ExpectVec(Vec3(eye), {0, 0, -4}, 1e-4f);

  // A box in front of the camera: the triangles facing it must wind clockwise on screen (x right, y up).
  const MeshData box = ProceduralMesh::Box({1, 1, 1});
  const Vec3 centre = t.Position() + t.Forward() * 5.0f;
  int facing = 0;
  for (size_t i = 0; i < box.indices.size(); i += 3) {
    Vec3 world[3], screen[3];
    for (int k = 0; k < 3; ++k) {
      world[k] = centre + t.Rotation() * box.positions[box.indices[i + k]];
      screen[k] = cam.WorldToScreenPoint(world[k]);
    }
    const Vec3 outward = glm::cross(world[1] - world[0], world[2] - world[0]);
    if (glm::dot(outward, t.Position() - world[0]) <= 0.0f) continue;  // faces away from the camera
    ++facing;
    const Vec2 a(screen[1] - screen[0]), b(screen[2] - screen[0]);
    EXPECT_LT(a.x * b.y - a.y * b.x, 0.0f) << "triangle " << i / 3;
  }
  // The box turns with the camera, so only its near face, two triangles, is visible; the camera
  // sits within the planes of the four sides, which count as facing away. The count also fails if
  // the loop skipped everything.
  EXPECT_EQ(facing, 2);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveMainCameraObject) {
  Scene& scene = game.ActiveScene();
  EXPECT_EQ(Camera::Main(game.engine), nullptr);

  SceneObject& hidden = scene.CreateObject("Hidden");
  hidden.tag = "MainCamera";
  hidden.AddComponent<Camera>();
  hidden.SetActive(false);
  SceneObject& off = scene.CreateObject("Off");
  off.tag = "MainCamera";
  off.AddComponent<Camera>().SetEnabled(false);
  SceneObject& other = scene.CreateObject("Other");
  other.AddComponent<Camera>();
  // Each of the three lacks one condition: an active object, an enabled camera, the tag.
  EXPECT_EQ(Camera::Main(game.engine), nullptr);

  SceneObject& main = scene.CreateObject("Main Camera");
  main.tag = "MainCamera";
  Camera& cam = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(game.engine), &cam);
  hidden.SetActive(true);
  // Two cameras qualify now, and the one whose object was created first is returned.
  EXPECT_EQ(Camera::Main(game.engine), hidden.GetComponent<Camera>());
}

TEST_F(CameraTest, TheScreenShowsTheDeepestShownCameraAndTheMainOneOnATie) {
  Scene& scene = game.ActiveScene();
  SceneObject& main = scene.CreateObject("Main Camera");
  main.tag = "MainCamera";
  Camera& mainCam = main.AddComponent<Camera>();
  SceneObject& level = scene.CreateObject("Level");
  level.AddComponent<Camera>();
  // Neither depth has been set, so they tie and the tag decides.
  EXPECT_EQ(Camera::Showing(game.engine), &mainCam);

  SceneObject& rig = scene.CreateObject("Rig");
  SceneObject& closeUp = scene.CreateObject("Close-up", &rig);
  Camera& close = closeUp.AddComponent<Camera>();
  close.depth = 1.0f;
  EXPECT_EQ(Camera::Showing(game.engine), &close);
  rig.SetActive(false);  // hidden with its parent
  EXPECT_EQ(Camera::Showing(game.engine), &mainCam);
  rig.SetActive(true);
  close.SetEnabled(false);
  EXPECT_EQ(Camera::Showing(game.engine), &mainCam);
}

}  // namespace
}  // namespace sg
