// Transform: Euler getters normalised to [0, 360), world and local placement, look-at, rotating and
// translating in own or world axes.
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Places objects through their transforms and compares the resulting angles, positions and axes
// with values worked out by hand. Forward is +z, up is +y, and a positive turn about y carries +z
// towards +x, which the expected numbers rely on. This comparison is plain and per component, so
// an angle of 359.999 does not match 0.
void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public ::testing::Test {
 protected:
  SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
    return game.ActiveScene().CreateObject(name, parent);
  }
  TestGame game;
};

TEST_F(TransformTest, EulerAnglesComeBackNormalised) {
  struct Case {
    Vec3 set, get;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},   {{0, 0, 720}, {0, 0, 0}},     {{0, 370, -370}, {0, 10, 350}},
      {{45, 180, 0}, {45, 180, 0}},
  };
  SceneObject& o = Make("O");
  for (const Case& c : cases) {
    o.transform.SetLocalEulerAngles(c.set);
    ExpectVec(o.transform.LocalEulerAngles(), c.get);
    ExpectVec(o.transform.EulerAngles(), c.get);
  }
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  SceneObject& p = Make("P");
  SceneObject& c = Make("C", &p);
  p.transform.localPosition = {0, 0, 10};
  p.transform.SetLocalEulerAngles({0, 90, 0});
  c.transform.localPosition = {0, 0, 1};
  c.transform.SetLocalEulerAngles({0, 90, 0});
  // The parent's quarter turn carries the child's local +z onto world +x, giving (0, 0, 10) + (1,
  // 0, 0), and the two turns add up to 180 degrees.
  ExpectVec(c.transform.Position(), {1, 0, 10});
  ExpectVec(c.transform.EulerAngles(), {0, 180, 0});
  ExpectVec(c.transform.Forward(), {0, 0, -1});

  c.transform.SetPosition({5, 5, 5});
  ExpectVec(c.transform.Position(), {5, 5, 5});
  c.transform.SetEulerAngles({0, 0, 0});
  // To face 0 in the world under a parent turned by 90, the child needs -90, which reads back as
  // 270.
  ExpectVec(c.transform.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  SceneObject& o = Make("O");
  o.transform.localPosition = {1, 0, 1};
  o.transform.LookAt({1, 0, 5});
  ExpectVec(o.transform.Forward(), {0, 0, 1});
  o.transform.LookAt({5, 0, 1});
  ExpectVec(o.transform.Forward(), {1, 0, 0});
  ExpectVec(o.transform.Up(), {0, 1, 0});
  // Here the view direction is parallel to the up axis, so a cross product of the two is zero and
  // can't be normalised.
  o.transform.LookAt({1, 10, 1});  // straight up: no NaN
  ExpectVec(o.transform.Forward(), {0, 1, 0});
  o.transform.LookAt({1, 0, 1});  // at itself: unchanged
  ExpectVec(o.transform.Forward(), {0, 1, 0});
}

TEST_F(TransformTest, RotateAndTranslateInOwnOrWorldAxes) {
  SceneObject& p = Make("P");
  SceneObject& o = Make("O", &p);
  p.transform.SetLocalEulerAngles({0, 90, 0});

  // Own +z points along world +x because of the parent's turn; the second move, in world axes,
  // ignores that turn.
  o.transform.Translate({0, 0, 1}, Space::Self);
  ExpectVec(o.transform.Position(), {1, 0, 0});
  o.transform.Translate({0, 0, 1}, Space::World);
  ExpectVec(o.transform.Position(), {1, 0, 1});

  o.transform.Rotate(Vec3(1, 0, 0), 90.0f, Space::World);
  ExpectVec(o.transform.Up(), {0, 0, 1});
  o.transform.SetLocalEulerAngles({0, 0, 0});
  o.transform.Rotate(Vec3(0, 90, 0), Space::Self);
  ExpectVec(o.transform.EulerAngles(), {0, 180, 0});

  SceneObject& s = Make("S");
  s.transform.localPosition = {2, 0, 0};
  s.transform.RotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
  // A quarter turn about y takes +x to -z, and the object's own heading turns along with its
  // position.
  ExpectVec(s.transform.Position(), {0, 0, -2});
  ExpectVec(s.transform.EulerAngles(), {0, 90, 0});
}

}  // namespace
}  // namespace sg
