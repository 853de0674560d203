// ParticleSystem: emission by rate and bursts over looping and one-shot cycles, the particle cap, motion
// under speed and gravity, world and own simulation space, the frame pass with scaled time, enabling and
// hiding, copies and seeded repeatability.
#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Each test gets its own fixture and so its own TestGame, but every Make call within a test adds
// one more object to the same scene. Tests that loop over cases therefore read results through the
// reference they were given, never by searching for "Fx".
class ParticleSystemTest : public ::testing::Test {
 protected:
  // A still, narrow jet along +z that does not start by itself.
  ParticleSystem& Make() {
    SceneObject& o = game.ActiveScene().CreateObject("Fx");
    // The object sleeps while the component is added, so the fields below are set before
    // activation can act on their defaults.
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.shapeRadius = 0.0f;
    ps.shapeAngle = 0.0f;
    // Outlasts every run in these tests, so unless a test shortens it, the live count equals the
    // number emitted.
    ps.startLifetime = 100.0f;
    o.SetActive(true);
    return ps;
  }
  static void Step(ParticleSystem& ps, float seconds, int steps) {
    // Calls Simulate directly with equal slices, so neither the frame loop nor timeScale takes
    // part.
    for (int i = 0; i < steps; ++i) ps.Simulate(seconds / static_cast<float>(steps));
  }
  TestGame game;
};

// The expected counts follow from the fields: 30 per second for 2 s gives 60; a burst of 7 at 0, 1
// and 2 s gives 21 within 2.5 s; a single 0.5 s cycle gives 40 * 0.5 + 3 = 23. A one-shot of zero
// duration must still emit its burst of 12 before it ends.
TEST_F(ParticleSystemTest, EmitsByRateAndBurstsPerCycle) {
  struct Case {
    const char* label;
    bool looping;
    float duration, rate;
    int burst;
    float run;
    int expected;
    bool playingAfter;
  } cases[] = {
      {"rate only", true, 5, 30, 0, 2.0f, 60, true},
      {"burst at play and each cycle", true, 1, 0, 7, 2.5f, 21, true},
      {"one-shot stops after its cycle", false, 0.5f, 40, 3, 2.0f, 23, false},
      {"one-shot burst only", false, 0, 0, 12, 1.0f, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ParticleSystem& ps = Make();
    ps.looping = c.looping;
    ps.duration = c.duration;
    ps.emissionRate = c.rate;
    ps.burstCount = c.burst;
    ps.Play();
    Step(ps, c.run, static_cast<int>(c.run * 60));
    // One particle of slack, because sixtieths of a second do not add up exactly in float and the
    // last emission may fall on either side of the end.
    EXPECT_NEAR(ps.ParticleCount(), c.expected, 1);
    EXPECT_EQ(ps.IsPlaying(), c.playingAfter);
  }
}

TEST_F(ParticleSystemTest, LifetimeAndCapLimitTheLiveParticles) {
  ParticleSystem& ps = Make();
  ps.emissionRate = 100;
  ps.startLifetime = 0.5f;
  ps.Play();
  // Three seconds are six lifetimes, long enough for births and deaths to balance.
  Step(ps, 3.0f, 180);
  EXPECT_NEAR(ps.ParticleCount(), 50, 2);  // steady state: rate x lifetime
  for (const Particle& p : ps.Particles()) EXPECT_LT(p.age, 0.5f);

  // The cap drops below the roughly 50 particles alive. The second that follows is two lifetimes,
  // so those have expired by the check and only the capped burst and later emission count.
  ps.maxParticles = 20;
  ps.burstCount = 1000;
  ps.Play();
  Step(ps, 1.0f, 60);
  EXPECT_LE(ps.ParticleCount(), 20);

  ps.Stop();
  // 0.6 s exceeds the 0.5 s lifetime, so even a particle born just before Stop has aged out.
  Step(ps, 0.6f, 36);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAtStartSpeedAndFallWithGravity) {
  ParticleSystem& ps = Make();
  ps.Object().transform.SetLocalEulerAngles({0, 90, 0});  // the jet points along world +x
  // World space lets the position and velocity below be read directly in world axes.
  ps.simulateInWorldSpace = true;
  ps.startSpeed = 4;
  ps.startSize = 0.25f;
  ps.startColor = {1, 0, 0, 0.5f};
  ps.gravityModifier = 0.5f;
  ps.emissionRate = 0;
  ps.burstCount = 1;
  ps.Play();
  // Stepwise integration of gravity drifts in proportion to the step: an error of g/120 after one
  // second at 60 steps shrinks to g/1200 at 600, which fits the 0.02 tolerance.
  const int steps = 600;
  Step(ps, 1.0f, steps);
  ASSERT_EQ(ps.ParticleCount(), 1);
  const Particle& p = ps.Particles()[0];
  // After t = 1 s the fall is g * t * t / 2 and the downward speed g * t, hence the two y checks.
  const float g = 0.5f * ParticleSystem::kGravity;
  EXPECT_NEAR(p.position.x, 4.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, -0.5f * g, 0.02f);
  EXPECT_NEAR(p.position.z, 0.0f, 1e-3f);
  EXPECT_NEAR(p.velocity.y, -g, 1e-3f);
  EXPECT_FLOAT_EQ(p.size, 0.25f);
  EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindOwnSpaceOnesFollow) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world ? "world space" : "own space");
    ParticleSystem& ps = Make();
    ps.simulateInWorldSpace = world;
    // With no speed and Make's zero radius the particle is born at the object's origin and stays
    // there, so any change in where it is drawn comes from moving the object.
    ps.startSpeed = 0;
    ps.emissionRate = 0;
    ps.burstCount = 1;
    ps.Object().transform.localPosition = {1, 2, 3};
    ps.Play();
    ps.Object().transform.localPosition = {11, 2, 3};
    ps.Object().transform.SetLocalEulerAngles({0, 90, 0});
    // No step has run since Play, so this relies on Play emitting the burst itself. The w of 1
    // makes the matrix's translation apply.
    const Vec3 drawn = Vec3(ps.SimulationToWorld() * Vec4(ps.Particles()[0].position, 1.0f));
    const Vec3 expected = world ? Vec3(1, 2, 3) : Vec3(11, 2, 3);
    EXPECT_NEAR(glm::distance(drawn, expected), 0.0f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ShapesEmitWithinTheirBounds) {
  ParticleSystem& ps = Make();
  ps.emissionRate = 0;
  ps.burstCount = 500;
  ps.shapeRadius = 2.0f;
  ps.startSpeed = 1.0f;
  for (const char* shape : {"cone", "sphere"}) {
    SCOPED_TRACE(shape);
    ps.shape = shape;
    ps.shapeAngle = 30.0f;
    // Removes the previous shape's particles, which would fail the checks for the next one.
    ps.Clear();
    ps.Play();
    float maxLean = 0.0f;
    for (const Particle& p : ps.Particles()) {
      EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
      EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
      // Converts to std::string because comparing two const char* values would compare addresses.
      if (shape == std::string("cone")) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
        // The velocity has length 1, so its z is the cosine of the lean from the jet's axis.
        // Rounding can push it just above 1, where acos would return NaN, hence the min.
        maxLean = std::max(maxLean, std::acos(std::min(p.velocity.z, 1.0f)) * kRad2Deg);
      } else if (glm::length(p.position) > 1e-3f) {
        EXPECT_GT(glm::dot(glm::normalize(p.position), p.velocity), 0.999f);  // straight outward
      }
    }
    if (shape == std::string("cone")) {
      EXPECT_LE(maxLean, 30.0f + 1e-3f);
      // Without a lower bound, a jet that ignored shapeAngle would pass too.
      EXPECT_GT(maxLean, 25.0f);
    }
  }
}

TEST_F(ParticleSystemTest, RunsInTheFramePassWithScaledTimeAndRestartsWhenShown) {
  ParticleSystem& ps = Make();
  ps.emissionRate = 60;
  ps.playOnAwake = true;
  ps.Object().SetActive(false);
  ps.Object().SetActive(true);  // shown: plays on its own
  EXPECT_TRUE(ps.IsPlaying());
  game.RunFor(1.0);
  EXPECT_NEAR(ps.ParticleCount(), 60, 1);

  // Frames still run at scale zero but no particle time passes, so the count stays at 60 instead
  // of reaching 120.
  game.engine.time.timeScale = 0.0f;
  game.RunFor(1.0);
  EXPECT_NEAR(ps.ParticleCount(), 60, 1);
  game.engine.time.timeScale = 1.0f;

  ps.Object().SetActive(false);  // hidden: stops and empties
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.Object().SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, CopiesStartEmptyAndSeedsRepeat) {
  ParticleSystem& ps = Make();
  ps.emissionRate = 50;
  ps.shapeRadius = 1.0f;
  ps.shapeAngle = 40.0f;
  ps.Play();
  // Half a second leaves about 25 live particles in the source, so an empty copy shows that they
  // are not carried over while the fields are.
  game.RunFor(0.5);
  SceneObject& copy = game.engine.Instantiate(ps.Object());
  auto* copied = copy.GetComponent<ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ParticleCount(), 0);
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_FLOAT_EQ(copied->emissionRate, 50.0f);

  // The same seed and the same frames give the same particles.
  auto run = [](uint64_t seed) {
    TestGame g(seed);
    ParticleSystem& p = g.ActiveScene().CreateObject("Fx").AddComponent<ParticleSystem>();
    p.shape = "sphere";
    g.RunFor(1.0);
    // The lambda's deduced return type is a value, so a list handed out by reference is copied
    // before g is destroyed.
    return p.Particles();
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  // Compared without tolerance: a repeated seed must reproduce the positions exactly.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);
}

}  // namespace
}  // namespace sg
