// Engine core costs: one frame of a busy scene, one of a scene that shows a tenth of itself, and copying a
// prefab-sized subtree.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// A little work in each per-frame moment: what a mover or a watcher does.
class BenchMover : public Component {
 public:
  float speed = 0.01f;
  float total = 0.0f;
  Handle<SceneObject> target;
  void OnFrame() override {
    GetTransform().localPosition.x += speed * Time().deltaTime;
    total += GetTransform().localPosition.x;
  }
  void OnPhysicsStep() override {
    if (target) total += target->transform.localPosition.y;
  }
};
SG_REGISTER_COMPONENT(BenchMover, t) { t.Field("target", &BenchMover::target); }

class BenchWatcher : public Component {
 public:
  int seen = 0;
  void OnAfterFrame() override { seen += Object().ActiveSelf(); }
  void OnPhysicsStep() override { ++seen; }
};
SG_REGISTER_COMPONENT(BenchWatcher, t) {}

void Populate(Scene& scene, SceneObject* parent, int count) {
  for (int i = 0; i < count; ++i) {
    SceneObject& o = scene.CreateObject("Obj" + std::to_string(i), parent);
    o.AddComponent<BenchMover>().target = &o;
    o.AddComponent<BenchMover>();
    o.AddComponent<BenchWatcher>();
  }
}

// 2,000 objects x 3 components; every frame holds exactly one physics step (frame time 0.02 s).
void BM_FrameOf2000Objects(benchmark::State& state) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  for (int r = 0; r < 200; ++r) Populate(scene, &scene.CreateObject("Root"), 9);
  Populate(scene, nullptr, 200);
  game.engine.RunFrame(0.02);
  for (auto _ : state) game.engine.RunFrame(0.02);
  state.counters["components"] = static_cast<double>(6000);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

// The same 2,000 objects, as a location holds them: every mission's world is there and one is shown, so
// nine groups in ten hang under inactive roots and one component in three of the shown ones is disabled.
// The frame's passes walk only what has work.
void BM_FrameOf2000ObjectsOneTenthShown(benchmark::State& state) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  for (int r = 0; r < 200; ++r) {
    SceneObject& root = scene.CreateObject("Root");
    Populate(scene, &root, 10);
    if (r % 10 != 0) root.SetActive(false);
  }
  scene.ForEachObject([](SceneObject& o) {
    if (o.ComponentCount() == 3) o.ComponentAt(1).SetEnabled(false);
  });
  game.engine.RunFrame(0.02);
  for (auto _ : state) game.engine.RunFrame(0.02);
  state.counters["components"] = static_cast<double>(6000);
}
BENCHMARK(BM_FrameOf2000ObjectsOneTenthShown)->Unit(benchmark::kMicrosecond);

// Copying an active 50-object subtree (1 root, 7 groups of 7) whose components reference each other,
// creation and enable moments included.
void BM_CopyPrefabOf50Objects(benchmark::State& state) {
  TestGame game;
  Scene& scene = game.ActiveScene();
  SceneObject& prefab = scene.CreateObject("Prefab");
  for (int g = 0; g < 7; ++g) Populate(scene, &scene.CreateObject("Group", &prefab), 6);
  int made = 0;
  for (auto _ : state) {
    SceneObject& copy = game.engine.Instantiate(prefab);
    game.engine.Destroy(&copy);
    if (++made % 200 == 0) {
      state.PauseTiming();
      game.engine.RunFrame(0.0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CopyPrefabOf50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
