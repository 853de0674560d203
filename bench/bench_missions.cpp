// The launch missions on the real beach scene, headless: the heaviest frame of each (logic and physics,
// with 30 of its projectiles lying in the world), and the preview of throw-poop, 300 steps among the
// obstacle copies; the steering missions' heaviest frames (the crow chase with every shell it fired in
// 60 s). Budgets: a frame 1 ms (the crow chase 2 ms), the preview 2 ms, on 2 cores (taskset -c 0,1).
//
// Each mission is staged at once for a returning player on its day, launched by the start button and
// played through input only: the frames timed are the game's own, the shots are thrown by the finger.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>


#include "app/autoplay/LaunchSight.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/boat/BoatGame.h"
#include "game/missions/cannon/CanonGame.h"
#include "game/missions/chase_crow/ChaseCrow.h"
#include "game/missions/fly/FlyGame.h"
#include "game/missions/save_people/SavePeopleGame.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

constexpr int kShots = 30;

// A returning player on `day` (the mission of that day in the career), staged at once, launched.
std::unique_ptr<TestGame> StagedDay(int day) {
  auto game = std::make_unique<TestGame>();
  for (const char* key : {"Tuto", "TutoUIMenu", "TutoMenu", "week", "credibilityLevel", "Retry"}) game->save.SetInt(key, 1);
  game->save.SetInt("level", day);
  game->save.SetInt("day", day);
  game->save.SetInt("credibilityTotalPoint", 50);
  for (const char* tuto : {"TutoThrowPoop", "TutoSavePeople", "TutoCanon", "TutoChaseCrow", "TutoFlight", "TutoBoat"}) game->save.SetInt(tuto, 2);
  if (!game->LoadScene("Game").empty()) return nullptr;
  game->RunFrames(2);
  game->TapUi("StartButton");
  game->RunFrames(2);
  return game;
}

// This thread's processor time, microseconds: the work of a frame, not the time other programs on the
// shared cores took from it.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times single frames; the counters give the mean and the heaviest, in processor time.
void TimeFrames(benchmark::State& state, TestGame& game) {
  double heaviest = 0.0, total = 0.0;
  for (auto _ : state) {
    const double start = ThreadMicros();
    game.engine.RunFrame(TestGame::kFrame);
    const double us = ThreadMicros() - start;
    heaviest = std::max(heaviest, us);
    total += us;
  }
  state.counters["mean_us"] = total / static_cast<double>(state.iterations());
  state.counters["heaviest_us"] = heaviest;
}

// Day 2: 30 poops thrown to the right of the square, where nobody stands, then frames with the preview
// recomputed every half second among the obstacle copies.
void BM_ThrowPoopFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(2);
  ThrowPoopGame* mission = game ? OnMainCamera<ThrowPoopGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the throw-poop mission did not start");
  const Joystick& stick = *mission->variableJoystick;
  game->TiltJoystick(stick, {1.0f, 0.0f}, 0.2);
  for (int i = 0; i < kShots; ++i) {
    game->TiltJoystick(stick, {0.0f, 0.0f}, 0.05);
    game->RunFor(0.1);
  }
  game->RunFor(2.0);
  if (game->engine.FindAllWithTag("PoopProj").size() < kShots) return state.SkipWithError("the poops were not thrown");
  TimeFrames(state, *game);
}
BENCHMARK(BM_ThrowPoopFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 8: 30 rings thrown off to the side of the swimmers, then frames while they float and go inert.
void BM_SavePeopleFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(8);
  SavePeopleGame* mission = game ? OnMainCamera<SavePeopleGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the save-people mission did not start");
  const Joystick& stick = *mission->variableJoystick;
  game->TiltJoystick(stick, {-1.0f, 0.0f}, 0.2);
  for (int i = 0; i < kShots; ++i) {
    game->TiltJoystick(stick, {0.0f, 0.0f}, 0.05);
    game->RunFor(0.1);
  }
  game->RunFor(1.0);
  if (game->engine.FindAllWithTag("SaveRing").size() < kShots || !mission->isStart)
    return state.SkipWithError("the rings were not thrown, or the mission ended");
  TimeFrames(state, *game);
}
BENCHMARK(BM_SavePeopleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 9: the cannon fires by itself; aimed off to the side of the beachgoers, 30 shells are fired and
// splash, then frames with the fire going on and the splashes' effects.
void BM_CanonFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(9);
  CanonGame* mission = game ? OnMainCamera<CanonGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the cannon mission did not start");
  game->HoldJoystick(*mission->variableJoystick, {-1.0f, 0.0f});
  std::set<uint64_t> shells;
  for (int frame = 0; frame < 60 * 40 && static_cast<int>(shells.size()) < kShots; ++frame) {
    game->RunFrames(1);
    const Scene& scene = game->ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i)
      if (scene.Root(i)->name == "Shell(Clone)") shells.insert(autoplay::ObjectKey(*scene.Root(i)));
  }
  const int fired = static_cast<int>(shells.size());
  if (fired < kShots || !mission->isStart) return state.SkipWithError("the shells were not fired, or the mission ended");
  TimeFrames(state, *game);
}
BENCHMARK(BM_CanonFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The resident memory of the process, kilobytes (Linux).
double ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Day 4: the crow chase after 60 s of play with every shell kept. The thumb holds the stick a quarter up,
// so the seagull climbs slowly over the crow's route and the stream passes above the crow (some early
// shells hit it): the misses lie on the sea along the route, and those of the last seconds are still in
// the air. A volley every 0.04 s waits for the frame after it, so at 60 frames a second that is 20 volleys
// a second: some 2,400 shells. Frames with the launchers still firing; the counters add the shells kept,
// those in flight, and the memory the chase has taken.
void BM_ChaseCrowFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(4);
  ChaseCrow* chase = game ? OnSeagull<ChaseCrow>(game->engine) : nullptr;
  if (!chase || !chase->IsStart()) return state.SkipWithError("the crow chase did not start");
  const double before = ResidentKb();
  game->HoldJoystick(*chase->variableJoystick, {0.0f, 0.25f});
  game->RunFor(60.0);
  const size_t shells = game->engine.FindAllWithTag("PoopProj").size();
  if (shells < 2000 || !chase->IsStart())
    return state.SkipWithError(("the shells were not kept, or the chase ended: " + std::to_string(shells)).c_str());
  state.counters["shells"] = static_cast<double>(shells);
  int moving = 0;
  for (SceneObject* shell : game->engine.FindAllWithTag("PoopProj"))
    if (auto* body = shell->GetComponent<RigidBody>(); body && glm::length(body->Velocity()) > 0.05f) ++moving;
  state.counters["in_flight"] = moving;
  state.counters["memory_kb"] = ResidentKb() - before;
  TimeFrames(state, *game);
}
BENCHMARK(BM_ChaseCrowFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Day 6: the fly mission with the whole ring course standing, the thumb holding the stick a little up
// and to the right (the flight drifts off the course, so nothing ends it): frames of steering among the
// rings, the balloons and the sea's fail volume.
void BM_FlyFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(6);
  FlyGame* fly = game ? OnSeagull<FlyGame>(game->engine) : nullptr;
  if (!fly || !fly->IsStart()) return state.SkipWithError("the fly mission did not start");
  game->HoldJoystick(*fly->variableJoystick, {0.3f, 0.1f});
  game->RunFor(2.0);
  if (!fly->CanControl()) return state.SkipWithError("the flight ended");
  state.counters["rings"] = fly->TotalPoint();
  TimeFrames(state, *game);
}
BENCHMARK(BM_FlyFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 10: the boat mission after its first two rams (a finger slid as the autoplayer would, straight at
// the nearest boats), with two boats and their crews flying off: frames of the ride with the guide line,
// the arrows over the remaining crews and the bombs.
void BM_BoatFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(10);
  BoatGame* boat = game ? OnSeagull<BoatGame>(game->engine) : nullptr;
  if (!boat || !boat->IsStart()) return state.SkipWithError("the boat mission did not start");
  const SceneObject* hull = game->Find("Boat");
  game->input.PointerPress({540, 1100});
  for (int frame = 0; frame < 60 * 30 && boat->Points() < 2 && boat->CanControl(); ++frame) {
    float aim = 0.0f, nearest = 1e9f;
    for (const SceneObject* target : game->engine.FindAllWithTag("Boats")) {
      const Vec3 d = target->transform.Position() - hull->transform.Position();
      if (target->GetComponent<Collider>()->Enabled() && glm::length(d) < nearest)
        nearest = glm::length(d), aim = glm::degrees(std::atan2(d.x, d.z));
    }
    game->input.PointerMove({540.0f + aim / 0.2f, 1100.0f});
    game->RunFrames(1);
  }
  if (boat->Points() < 2 || !boat->CanControl()) return state.SkipWithError("the boats were not rammed");
  TimeFrames(state, *game);
}
BENCHMARK(BM_BoatFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One preview of 300 steps among the obstacle copies of the market square.
void BM_ThrowPoopPreview300(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(2);
  ThrowPoopGame* mission = game ? OnMainCamera<ThrowPoopGame>(game->engine) : nullptr;
  if (!mission) return state.SkipWithError("the throw-poop mission did not start");
  mission->maxIterations = 300;
  for (auto _ : state) {
    mission->predict();
    state.PauseTiming();
    game->engine.RunFrame(TestGame::kFrame);  // the preview copy goes at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThrowPoopPreview300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
