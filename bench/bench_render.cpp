// The window's frame rate: whole frames (the engine's frame, drawing, presenting) of the beach menu
// fixture at 540 x 960 through SDL's offscreen driver, on whatever GL the machine has (llvmpipe where there
// is no GPU). Target: at least 60 frames a second on 2 cores:
//   taskset -c 0,1 build/bin/bench_render
// "fps" is frames per second of wall time; "peak_rss_MB" is the process's peak resident memory so far.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "engine/render/GameWindow.h"
#include "tests/engine/render/BeachMenuFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BeachMenuFrame(benchmark::State& state) {
  TestGame game;
  WindowConfig config;
  config.width = static_cast<int>(state.range(0));
  config.height = static_cast<int>(state.range(1));
  config.offscreen = true;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(config, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  window->Attach(game.engine);
  if (std::string e = game.LoadInline(kBeachMenuFixture); !e.empty()) {
    state.SkipWithError(e.c_str());
    return;
  }
  // Warm up: shaders are compiled and meshes uploaded on first use, and the particles fill in.
  for (int i = 0; i < 60; ++i) {
    game.RunFrames(1);
    window->Present();
  }
  for (auto _ : state) {
    window->PumpEvents();
    game.RunFrames(1);
    window->Present();  // offscreen, this waits until the frame is drawn
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_BeachMenuFrame)->Args({540, 960})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
