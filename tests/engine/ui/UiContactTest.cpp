// 2D contacts between user-interface colliders: enter, stay and exit frame by frame, the overlap of every
// pair of shapes, shapes that follow the element's scale and turn, who hears, and taps seen in a Stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBoxCollider.h"
#include "engine/ui/UiCircleCollider.h"
#include "engine/ui/UiContactListener.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Notes "<Phase> <other's name>" and counts pointer presses seen while touching.
class UiContactProbe : public Component, public UiContactListener {
 public:
  std::vector<std::string> events;
  // Counts Stay calls that find the pointer's `down` set, so a tap is counted only if a Stay
  // arrives in a frame where the press is visible.
  int tapsWhileTouching = 0;
  void OnUiTriggerEnter(UiCollider& other) override { events.push_back("Enter " + other.Object().name); }
  void OnUiTriggerStay(UiCollider& other) override {
    events.push_back("Stay " + other.Object().name);
    if (GetEngine().input.pointer.down) ++tapsWhileTouching;
  }
  void OnUiTriggerExit(UiCollider& other) override { events.push_back("Exit " + other.Object().name); }
};

SG_REGISTER_COMPONENT(UiContactProbe, t) {}

using Events = std::vector<std::string>;

// A ring of radius 50 at the canvas centre and a mark of radius 30 beside it, each with a probe.
class UiContacts : public ::testing::Test {
 protected:
  // The radii 50 and 30 give a reach of 80 between the centres, the number behind the distances in
  // the tests. The mark starts 500 away, so the first frame leaves no contact and no events
  // behind.
  void SetUp() override {
    InstallUi(game.engine);
    Scene& scene = game.ActiveScene();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    ring = &scene.CreateObject("Rond", &canvas);
    ring->AddComponent<UiRect>();
    ring->AddComponent<UiCircleCollider>().radius = 50;
    ringProbe = &ring->AddComponent<UiContactProbe>();
    mark = &scene.CreateObject("Mark", &canvas);
    mark->AddComponent<UiRect>();
    mark->AddComponent<UiCircleCollider>().radius = 30;
    markProbe = &mark->AddComponent<UiContactProbe>();
    PlaceMark(500);
    game.RunFrames(1);
  }
  // The ring stays at the canvas centre, so x is also the signed distance between the two centres.
  void PlaceMark(float x) { mark->transform.localPosition = Vec3(x, 0, 0); }
  // Events of one frame.
  Events Frame(UiContactProbe* probe) {
    // Clearing comes before the frame, so the result holds that frame's events alone. Only the
    // given probe is cleared; a test that reads the other one too has to clear it itself.
    probe->events.clear();
    game.RunFrames(1);
    return probe->events;
  }

  TestGame game;
  SceneObject *ring = nullptr, *mark = nullptr;
  UiContactProbe *ringProbe = nullptr, *markProbe = nullptr;
};

TEST_F(UiContacts, EnterStayAndExitFrameByFrame) {
  struct Step {
    float markX;
    Events mark;
  };
  // The rows build on each other and must stay in order. The frame of first contact gives Enter
  // and Stay together, the frame of parting gives Exit without a Stay, and the repeated -200 shows
  // that Exit comes once. At 80 the circles just touch, and -79 is still within reach.
  const std::vector<Step> steps = {
      {200, {}},
      {80, {"Enter Rond", "Stay Rond"}},  // touching counts
      {0, {"Stay Rond"}},
      {-79, {"Stay Rond"}},
      {-200, {"Exit Rond"}},
      {-200, {}},
  };
  for (const Step& s : steps) {
    PlaceMark(s.markX);
    ringProbe->events.clear();
    EXPECT_EQ(Frame(markProbe), s.mark) << "mark at " << s.markX;
    Events mirrored;
    // Keeps the phase before the space and swaps the name: "Enter Rond" for the mark becomes
    // "Enter Mark" for the ring. Both sides must hear the same phases in the same frame.
    for (const std::string& e : s.mark) mirrored.push_back(e.substr(0, e.find(' ')) + " Mark");
    EXPECT_EQ(ringProbe->events, mirrored) << "ring, mark at " << s.markX;
  }
}

TEST(UiShapes, EveryPairOfShapesOverlapsOnlyWhereItShould) {
  auto circle = [](Vec2 c, float r) {
    UiShape s;
    s.centre = c;
    s.radius = r;
    return s;
  };
  auto quad = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    UiShape s;
    s.circle = false;
    s.corners = {a, b, c, d};
    return s;
  };
  // Corners run round the box from the lower left: (0, 0), (10, 0), (10, 10), (0, 10). The last
  // table row lists them the other way round, as the result must not depend on the turning.
  auto box = [&](Vec2 lo, Vec2 hi) { return quad(lo, {hi.x, lo.y}, hi, {lo.x, hi.y}); };
  // Holds the points where |x| + |y| is at most 50. The box corner (30, 30) sums to 60 and stays
  // outside although the bounding boxes overlap; (20, 20) sums to 40 and lies inside.
  const UiShape diamond = quad({50, 0}, {0, 50}, {-50, 0}, {0, -50});
  struct Case {
    const char* name;
    UiShape a, b;
    bool overlap;
  };
  // For the circle at (110, 110) the nearest box point is the corner (100, 100), about 14.14 away:
  // radius 10 falls short and radius 15 reaches it. Testing against the box's edges extended by
  // the radius would wrongly accept the first.
  const Case cases[] = {
      {"circles apart", circle({0, 0}, 10), circle({25, 0}, 10), false},
      {"circles touching", circle({0, 0}, 10), circle({20, 0}, 10), true},
      {"circle beside a box corner", circle({110, 110}, 10), box({0, 0}, {100, 100}), false},
      {"circle over a box corner", circle({110, 110}, 15), box({0, 0}, {100, 100}), true},
      {"circle inside a box", box({0, 0}, {100, 100}), circle({50, 50}, 5), true},
      {"boxes apart", box({0, 0}, {10, 10}), box({11, 0}, {20, 10}), false},
      {"boxes overlapping", box({0, 0}, {10, 10}), box({5, 5}, {20, 20}), true},
      {"diamond's bounds overlap, diamond does not", diamond, box({30, 30}, {60, 60}), false},
      {"diamond overlapping", diamond, box({20, 20}, {60, 60}), true},
      {"corners in the other turning", quad({0, 0}, {0, 10}, {10, 10}, {10, 0}), box({5, 5}, {8, 8}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiShape::Overlap(c.a, c.b), c.overlap) << c.name;
    // The same pair in the other order runs the mixed circle and quad cases from both sides, and
    // both must agree.
    EXPECT_EQ(UiShape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST_F(UiContacts, ShapesFollowTheElementsScaleAndTurn) {
  PlaceMark(100);  // 100 from the ring: radius 30 does not reach it, doubled to 60 it does
  EXPECT_EQ(Frame(markProbe), Events{});
  mark->transform.localScale = Vec3(2, 2, 1);
  // The reach grows from 50 + 30 = 80 to 50 + 60 = 110, which passes the distance of 100. The
  // collider itself is untouched; the scale alone makes the contact.
  EXPECT_EQ(Frame(markProbe), (Events{"Enter Rond", "Stay Rond"}));

  mark->transform.localScale = Vec3(1);
  mark->GetComponent<UiCircleCollider>()->SetEnabled(false);
  auto& bar = mark->AddComponent<UiBoxCollider>();
  bar.size = {200, 20};
  PlaceMark(120);  // the bar spans x 20..220 from the ring's centre
  // The circle's contact ends and the bar's begins in the same frame, and both are told although
  // the two elements never parted. Contacts therefore belong to pairs of colliders, not of
  // elements, and the Exit comes first.
  EXPECT_EQ(Frame(markProbe), (Events{"Exit Rond", "Enter Rond", "Stay Rond"}));
  mark->transform.SetLocalEulerAngles({0, 0, 90});  // now x 110..130
  // Turned by 90 degrees the bar's half width is 10, not 100, so its near edge moves from 20 to
  // 110, beyond the ring's radius of 50.
  EXPECT_EQ(Frame(markProbe), Events{"Exit Rond"});
}

TEST_F(UiContacts, ActiveElementsHearEvenWithTheListenerDisabled) {
  PlaceMark(0);
  // Uses up the frame with the Enter, so the next one holds a Stay alone.
  game.RunFrames(1);
  ringProbe->SetEnabled(false);
  EXPECT_EQ(Frame(ringProbe), Events{"Stay Mark"});

  // `Frame` below clears only the ring's probe, so the mark's old events have to go here for the
  // check that it heard nothing.
  markProbe->events.clear();
  mark->SetActive(false);
  EXPECT_EQ(Frame(ringProbe), Events{"Exit Mark"}) << "the mark left with its object";
  EXPECT_EQ(markProbe->events, Events{}) << "an inactive object hears nothing";
  mark->SetActive(true);
  EXPECT_EQ(Frame(ringProbe), (Events{"Enter Mark", "Stay Mark"}));

  // Two colliders of one element never touch each other.
  ring->AddComponent<UiCircleCollider>().radius = 500;
  Events events = Frame(ringProbe);
  // The old circle gives a Stay, the new one an Enter and a Stay, and the order between the two
  // pairs is left open. An event naming "Rond" would mean that the ring touched itself.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Events{"Enter Mark", "Stay Mark", "Stay Mark"}));
}

TEST_F(UiContacts, AStayThatLooksAtThePointerSeesEveryTapEvenInSlowMotion) {
  PlaceMark(0);
  game.engine.time.timeScale = 0.3f;  // about one physics step in four frames
  // The taps land far from both shapes, since the Stay looks at the pointer's state and not at its
  // place. If Stay came only with physics steps, most of these taps would go unseen; the exact 10
  // also rules out counting one twice.
  for (int i = 0; i < 10; ++i) game.Tap({100, 100});
  EXPECT_EQ(markProbe->tapsWhileTouching, 10);
}

}  // namespace
}  // namespace sg
