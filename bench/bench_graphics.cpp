// Rendering data costs: one frame's step of a full 2,000-particle system (target: at most 0.2 ms), and the
// camera conversions a drag does every frame.
#include <benchmark/benchmark.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Held at the cap: emission refills what dies, so every step integrates 2,000 particles, retires some and
// spawns as many.
void BM_ParticleStepOf2000(benchmark::State& state) {
  TestGame game;
  SceneObject& o = game.ActiveScene().CreateObject("Fx");
  o.transform.localPosition = {1, 2, 3};
  o.transform.SetLocalEulerAngles({-30, 40, 0});
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.maxParticles = 2000;
  ps.startLifetime = 2.0f;
  ps.emissionRate = 1500.0f;
  ps.gravityModifier = 1.0f;
  ps.shapeRadius = 0.5f;
  ps.simulateInWorldSpace = state.range(0) != 0;
  ps.Play();
  for (int i = 0; i < 240; ++i) ps.Simulate(1.0f / 60.0f);
  for (auto _ : state) {
    ps.Simulate(1.0f / 60.0f);
    benchmark::DoNotOptimize(ps.Particles().data());
  }
  state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_ParticleStepOf2000)->Arg(0)->Arg(1)->ArgName("worldSpace")->Unit(benchmark::kMicrosecond);

void BM_CameraDragConversions(benchmark::State& state) {
  TestGame game;
  SceneObject& rig = game.ActiveScene().CreateObject("Rig");
  rig.transform.SetLocalEulerAngles({0, 30, 0});
  SceneObject& o = game.ActiveScene().CreateObject("Main Camera", &rig);
  o.transform.localPosition = {0, 3, -6};
  o.transform.SetLocalEulerAngles({20, 0, 0});
  Camera& cam = o.AddComponent<Camera>();
  Vec3 piece{0.5f, 1.0f, 2.0f};
  for (auto _ : state) {
    const float depth = cam.WorldToScreenPoint(piece).z;
    piece = cam.ScreenToWorldPoint({600.0f, 900.0f, depth});
    benchmark::DoNotOptimize(cam.ScreenPointToRay({600.0f, 900.0f}));
  }
}
BENCHMARK(BM_CameraDragConversions)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
