// The poop mission on the real beach scene, headless: the cost of one frame while the poop falls under
// joystick steering, and how much faster than real time the autoplayer plays a whole first day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/poop/PoopGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// A fresh player's first day, played by the autoplayer until `until` holds; false when it never does.
bool PlayUntil(TestGame& game, Autoplayer& player, const std::function<bool()>& until, int maxFrames = 60 * 60) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (until()) return true;
    player.BeforeFrame();
    game.engine.RunFrame(TestGame::kFrame);
  }
  return false;
}

bool Falling(TestGame& game) {
  PoopGame* poop = OnMainCamera<PoopGame>(game.engine);
  SceneObject* fall = poop ? poop->FallPoop.Get() : nullptr;
  SceneObject* stick = poop ? poop->Joystick.Get() : nullptr;
  return fall && stick && fall->ActiveInHierarchy() && stick->ActiveInHierarchy() && !fall->Parent() &&
         fall->transform.Position().y > 1.5f;
}

void BM_PoopFallFrame(benchmark::State& state) {
  std::FILE* quiet = std::fopen("/dev/null", "w");
  auto game = std::make_unique<TestGame>();
  auto player = std::make_unique<Autoplayer>(game->engine, 1, 0, quiet);
  auto reset = [&] {
    game = std::make_unique<TestGame>();
    player = std::make_unique<Autoplayer>(game->engine, 1, 0, quiet);
    game->engine.SetInputBackend(&player->Input());
    if (!game->LoadScene("Game").empty() || !PlayUntil(*game, *player, [&] { return Falling(*game); }))
      state.SkipWithError("the poop never fell");
  };
  reset();
  for (auto _ : state) {
    if (!Falling(*game)) {
      state.PauseTiming();
      reset();
      state.ResumeTiming();
    }
    player->BeforeFrame();
    game->engine.RunFrame(TestGame::kFrame);
  }
  std::fclose(quiet);
}
BENCHMARK(BM_PoopFallFrame)->Unit(benchmark::kMicrosecond);

// Simulated seconds played per wall second for a whole first day (menu, mission, win screen, reload).
void BM_AutoplayDayOne(benchmark::State& state) {
  std::FILE* quiet = std::fopen("/dev/null", "w");
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    TestGame game;
    Autoplayer player(game.engine, 1, 0, quiet);
    game.engine.SetInputBackend(&player.Input());
    const auto start = std::chrono::steady_clock::now();
    if (!game.LoadScene("Game").empty() || !PlayUntil(game, player, [&] { return player.Done(); }))
      state.SkipWithError("day one was not finished");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += game.engine.time.time;
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
  std::fclose(quiet);
}
BENCHMARK(BM_AutoplayDayOne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
