// Scene loading cost: a 2,000-object scene file (200 roots of 10 objects, 1-2 components each with a few
// fields and a reference) built into a fresh engine's scene. Target: 50 ms or less for the whole load.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene_io/SceneFile.h"
#include "engine/scene_io/SceneLibrary.h"

namespace sg {
namespace {

class SceneIoBenchMover : public Component {
 public:
  float speed = 0.0f;
  int lane = 0;
  std::string label;
  Vec3 offset{0.0f};
  Color tint;
  Handle<SceneObject> target;
};
SG_REGISTER_COMPONENT(SceneIoBenchMover, t) {
  t.Field("speed", &SceneIoBenchMover::speed);
  t.Field("lane", &SceneIoBenchMover::lane);
  t.Field("label", &SceneIoBenchMover::label);
  t.Field("offset", &SceneIoBenchMover::offset);
  t.Field("tint", &SceneIoBenchMover::tint);
  t.Field("target", &SceneIoBenchMover::target);
}

class SceneIoBenchWatcher : public Component {
 public:
  bool armed = false;
  Handle<SceneIoBenchMover> watched;
};
SG_REGISTER_COMPONENT(SceneIoBenchWatcher, t) {
  t.Field("armed", &SceneIoBenchWatcher::armed);
  t.Field("watched", &SceneIoBenchWatcher::watched);
}

constexpr int kRoots = 200;
constexpr int kChildren = 9;  // 200 x (1 + 9) = 2,000 objects

std::string Mover(int root, int child) {
  // Points at the next root's matching child, so most references are forward ones.
  const std::string target = "Root" + std::to_string((root + 1) % kRoots) + "/Child" + std::to_string(child);
  return R"({"type": "SceneIoBenchMover", "fields": {"speed": )" + std::to_string(root * 0.5 + child) +
         R"(, "lane": )" + std::to_string(child) + R"(, "label": "mover )" + std::to_string(root) +
         R"(", "offset": [1.5, 0, -2], "tint": "#80c0ff", "target": {"ref": ")" + target + R"("}}})";
}

std::string Watcher(int root) {
  return R"({"type": "SceneIoBenchWatcher", "fields": {"armed": true, "watched": {"ref": "Root)" +
         std::to_string(root) + R"("}}})";
}

std::string SceneText() {
  std::string text = R"({"objects": [)";
  for (int r = 0; r < kRoots; ++r) {
    text += (r ? ",\n" : "\n") + std::string(R"({"name": "Root)") + std::to_string(r) +
            R"(", "tag": "Bench", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [)" + Mover(r, 0) +
            R"(], "children": [)";
    for (int c = 0; c < kChildren; ++c) {
      text += (c ? ", " : "") + std::string(R"({"name": "Child)") + std::to_string(c) +
              R"(", "position": [0, 0.5, 1], "scale": [2, 2, 2], "components": [)" + Mover(r, c) +
              (c % 2 ? ", " + Watcher(r) : std::string()) + "]}";
    }
    text += "]}";
  }
  return text + "\n]}";
}

void BM_LoadText(benchmark::State& state) {
  const std::string text = SceneText();
  SceneLibrary library(SEAGULL_CONTENT_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    state.ResumeTiming();
    const std::string error = library.LoadText(*engine, text, "bench", engine->ActiveScene());
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to see how the load splits between parsing and building.
void BM_ParseOnly(benchmark::State& state) {
  const std::string text = SceneText();
  for (auto _ : state) {
    SceneFile file("bench", text);
    benchmark::DoNotOptimize(&file.Json());
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Building from an already parsed file: what a cached scene would cost.
void BM_BuildOnly(benchmark::State& state) {
  const SceneFile file("bench", SceneText());
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    state.ResumeTiming();
    const std::string error = file.BuildScene(*engine, engine->ActiveScene(), nullptr);
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
