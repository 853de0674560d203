// The tapping missions on the real beach scene, headless, each played by the autoplayer from a fresh save
// with every day forced to that mission (as --mission does): the cost of one frame (logic and physics) at
// the mission's busiest stretch. The mean is the benchmark's time; max_us is the worst single frame seen.
//   love:   the courting, from the first question to the win (answers, heart beats, hearts bursting)
//   banana: the clock running, from the first mark to the fifth banana (marks sliding and touching the
//           ring, pecks, leaf bursts; the marks that slid past stay, so the last frames are the heaviest)
//   fight:  the duel, from the start press to the crow's fall (blows, taps cast into the world, bursts)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/MissionSwitch.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/banana/BananaGame.h"
#include "game/missions/fight/FightGame.h"
#include "game/missions/love/LoveGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// One mission played on the beach by the autoplayer, from a fresh save.
class MissionPlay {
 public:
  explicit MissionPlay(const std::string& key) : switch_(key) {
    game_.engine.SetSceneLoader(switch_.Wrap([this](Engine& engine, const std::string& name, Scene& into) {
      return game_.library.LoadScene(engine, name, into);
    }));
    game_.engine.SetInputBackend(&player_.Input());
    loaded_ = game_.LoadScene("Game").empty();
  }
  ~MissionPlay() { std::fclose(quiet_); }

  Engine& engine() { return game_.engine; }
  void Frame() {
    player_.BeforeFrame();
    game_.engine.RunFrame(TestGame::kFrame);
  }
  // Plays until `until` holds; false when it never does within `maxFrames`.
  bool PlayUntil(const std::function<bool()>& until, int maxFrames = 60 * 120) {
    for (int frame = 0; loaded_ && frame < maxFrames; ++frame) {
      if (until()) return true;
      Frame();
    }
    return false;
  }

 private:
  std::FILE* quiet_ = std::fopen("/dev/null", "w");
  TestGame game_;
  MissionSwitch switch_;
  Autoplayer player_{game_.engine, -1, 0, quiet_};
  bool loaded_ = false;
};

using Busy = bool (*)(Engine&);

// Frames of the mission's busy stretch, each timed; the play starts over when the stretch ends.
void MissionFrames(benchmark::State& state, const std::string& key, Busy busy) {
  std::unique_ptr<MissionPlay> play;
  auto reset = [&] {
    play = std::make_unique<MissionPlay>(key);
    if (!play->PlayUntil([&] { return busy(play->engine()); })) state.SkipWithError("the busy stretch never came");
  };
  reset();
  double worst = 0.0;
  for (auto _ : state) {
    if (!busy(play->engine())) {
      state.PauseTiming();
      reset();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    play->Frame();
    worst =
        std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["max_us"] = worst;
}

bool Courting(Engine& engine) {
  const LoveGame* love = OnMainCamera<LoveGame>(engine);
  return love && love->isStart;
}

bool Pecking(Engine& engine) {
  const BananaGame* banana = OnMainCamera<BananaGame>(engine);
  return banana && banana->isStart;
}

// The crow's target shows for as long as the duel runs.
bool Dueling(Engine& engine) {
  const FightGame* fight = OnMainCamera<FightGame>(engine);
  const GameController* controller = GameController::Of(engine);
  SceneObject* variant = fight && controller && fight->Game ? fight->Game->Child(controller->kind) : nullptr;
  SceneObject* crow = variant ? variant->Child(1) : nullptr;
  SceneObject* target = crow ? crow->Child(2) : nullptr;
  return target && target->ActiveInHierarchy();
}

void BM_LoveFrame(benchmark::State& state) { MissionFrames(state, "LoveGame", &Courting); }
BENCHMARK(BM_LoveFrame)->Unit(benchmark::kMicrosecond);

void BM_BananaFrame(benchmark::State& state) { MissionFrames(state, "BananaGame", &Pecking); }
BENCHMARK(BM_BananaFrame)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) { MissionFrames(state, "FightGame", &Dueling); }
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
