// The launch missions on the real beach scene, headless: the heaviest frame of each (logic and physics,
// with 30 of its projectiles lying in the world), and the preview of throw-poop, 300 steps among the
// obstacle copies; the steering missions' heaviest frames (the crow chase with every shell it fired in
// 60 s, and its fail screen left up for 180 s). Budgets: a frame 1 ms, the preview 2 ms, on 2 cores
// (taskset -c 0,1). NOTE: the chase's play frame keeps little margin: its steps carry some 500 shells
// in the air and 250 rolling on the sea, about 0.9 ms at its heaviest.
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
#include <vector>

#include <unistd.h>

#include "app/autoplay/LaunchSight.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/boat/BoatGame.h"
#include "game/missions/cannon/CanonGame.h"
#include "game/missions/chase_crow/ChaseCrow.h"
#include "game/missions/drink/DrinkGame.h"
#include "game/missions/escape/EscapeGame.h"
#include "game/missions/fly/FlyGame.h"
#include "game/missions/give_food/FoodMover.h"
#include "game/missions/give_food/GiveFoodGame.h"
#include "game/missions/move_objects/MoveObjectsGame.h"
#include "game/missions/move_objects/ObjectMover.h"
#include "game/missions/save_people/SavePeopleGame.h"
#include "game/missions/sort_items/FruitsMove.h"
#include "game/missions/sort_items/SortItemsGame.h"
#include "game/missions/steal/MoveOnPathScript.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

constexpr int kShots = 30;

// A returning player on `day` (the mission of that day in the career), every tutorial done, staged at once,
// launched.
std::unique_ptr<TestGame> StagedDay(int day) {
  auto game = std::make_unique<TestGame>();
  for (const SaveKey& key : {save_keys::kTuto, save_keys::kTutoUIMenu, save_keys::kTutoMenu, save_keys::kWeek,
                             save_keys::kCredibilityLevel, save_keys::kRetry})
    game->save.SetInt(key, 1);
  game->save.SetInt(save_keys::kLevel, day);
  game->save.SetInt(save_keys::kDay, day);
  game->save.SetInt(save_keys::kCredibilityTotalPoint, 50);
  for (const SaveKey& tuto : {save_keys::kTutoThrowPoop, save_keys::kTutoSavePeople, save_keys::kTutoCanon,
                              save_keys::kTutoChaseCrow, save_keys::kTutoFlight, save_keys::kTutoBoat})
    game->save.SetInt(tuto, 2);
  // The drag missions' tutorials end a stage later.
  for (const SaveKey& tuto : {save_keys::kTutoGiveFood, save_keys::kTutoMoveObjects, save_keys::kTutoSortItems})
    game->save.SetInt(tuto, 3);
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
  // NOTE: poops that missed are cleared a second after they come down, so the busy frames are those
  // with the throws still in the air and landing.
  if (game->engine.FindAllWithTag("PoopProj").size() < kShots / 3)
    return state.SkipWithError("the poops were not thrown");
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
  if (fired < kShots || !mission->isStart)
    return state.SkipWithError("the shells were not fired, or the mission ended");
  TimeFrames(state, *game);
}
BENCHMARK(BM_CanonFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- The dragging missions (feeding, move objects, sort items), each at its busiest: many bodies in play
// and one held by the finger, which sweeps it every frame. Budget: a frame 1 ms.

// Times single frames (as TimeFrames) while the finger, held down, sweeps from `from` by `step` a frame and
// jumps back every `period` frames.
void TimeDraggedFrames(benchmark::State& state, TestGame& game, Vec2 from, Vec2 step, int period) {
  int frame = 0;
  double heaviest = 0.0, total = 0.0;
  for (auto _ : state) {
    game.input.PointerMove(from + step * static_cast<float>(frame++ % period));
    const double start = ThreadMicros();
    game.engine.RunFrame(TestGame::kFrame);
    const double us = ThreadMicros() - start;
    heaviest = std::max(heaviest, us);
    total += us;
  }
  state.counters["mean_us"] = total / static_cast<double>(state.iterations());
  state.counters["heaviest_us"] = heaviest;
}

Vec2 ScreenOf(TestGame& game, Vec3 world) {
  const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Day 5: 30 s of pieces let go by (they ride off the belt and pile up beyond it), then frames with one
// piece held and swung about by the finger.
void BM_GiveFoodFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(5);
  GiveFoodGame* mission = game ? OnMainCamera<GiveFoodGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the feeding mission did not start");
  game->RunFor(30.0);
  SceneObject* piece = nullptr;
  int pieces = 0;
  for (int i = 0; i < game->ActiveScene().RootCount(); ++i)
    if (SceneObject* o = game->ActiveScene().Root(i); o->GetComponent<FoodMover>()) {
      ++pieces;
      piece = o;
    }
  if (pieces < 15 || !piece) return state.SkipWithError("the pieces did not come");
  const Vec2 at = ScreenOf(*game, piece->transform.Position());
  game->PointerDown(at);
  if (!piece->GetComponent<FoodMover>()->Held()) return state.SkipWithError("the piece was not taken");
  TimeDraggedFrames(state, *game, at, {30.0f, 0.0f}, 8);
}
BENCHMARK(BM_GiveFoodFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 15: the seagull waits at the crate while the finger swings the crate to and fro across the path,
// in and out of the seagull's detector, with the barrel in the way on one side.
void BM_MoveObjectsFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(15);
  MoveObjectsGame* mission = game ? OnSeagull<MoveObjectsGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the move-objects mission did not start");
  game->RunFor(3.0);
  SceneObject* crate = nullptr;
  for (SceneObject* o : game->engine.FindAllWithTag("ObjectToMove"))
    if (o->name == "Crate") crate = o;
  if (!crate || mission->canMove) return state.SkipWithError("the seagull did not wait at the crate");
  const Vec2 at = ScreenOf(*game, crate->transform.Position());
  game->PointerDown(at);
  if (!crate->GetComponent<ObjectMover>()->Held()) return state.SkipWithError("the crate was not taken");
  TimeDraggedFrames(state, *game, at - Vec2(200.0f, 0.0f), {25.0f, 0.0f}, 16);
}
BENCHMARK(BM_MoveObjectsFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Drags a fruit by the finger over a basket (at the fruit's depth, so it comes over the basket's middle),
// lets go and lets it fall in.
void CarryOver(TestGame& game, const SceneObject& fruit, const SceneObject& basket) {
  const Camera& camera = *Camera::Main(game.engine);
  const Vec3 at = camera.WorldToScreenPoint(fruit.transform.Position());
  const Vec3 b = basket.transform.Position();
  const float d0 = camera.WorldToScreenPoint({b.x, 0.0f, b.z}).z, d1 = camera.WorldToScreenPoint({b.x, 1.0f, b.z}).z;
  const Vec2 from{at.x, at.y}, to = ScreenOf(game, {b.x, (at.z - d0) / (d1 - d0), b.z});
  game.PointerDown(from);
  for (int i = 1; i <= 20; ++i) {
    game.input.PointerMove(from + (to - from) * (static_cast<float>(i) / 20.0f));
    game.RunFrames(1);
  }
  game.PointerUp();
  game.RunFor(0.6);
}

// Day 16: every fruit thrown into a basket of another name, so the check walks the baskets and stops at
// each drop, then frames with a fruit held and swung over the baskets while the others lie in them.
void BM_SortItemsFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(16);
  SortItemsGame* mission = game ? OnMainCamera<SortItemsGame>(game->engine) : nullptr;
  if (!mission || !mission->isStart || mission->Fruits.size() < 2)
    return state.SkipWithError("the sort-items mission did not start");
  std::vector<SceneObject*> fruits;
  game->ActiveScene().ForEachObject([&](SceneObject& o) {
    if (o.GetComponent<FruitsMove>() && o.ActiveInHierarchy()) fruits.push_back(&o);
  });
  for (SceneObject* fruit : fruits) {
    SceneObject* wrong = mission->Fruits[0]->name != fruit->name ? mission->Fruits[0].Get() : mission->Fruits[1].Get();
    CarryOver(*game, *fruit, *wrong);
  }
  if (mission->Fruits[0]->ChildCount() + mission->Fruits[1]->ChildCount() < static_cast<int>(fruits.size()) + 2 ||
      game->Find("Canvas")->FindByPath("WinInterface")->ActiveSelf())
    return state.SkipWithError("the fruits did not fall into the baskets");
  SceneObject* held = mission->Fruits[0]->Child(0);
  const Vec2 at = ScreenOf(*game, held->transform.Position());
  game->PointerDown(at);
  if (!held->GetComponent<FruitsMove>()->Held()) return state.SkipWithError("the fruit was not taken");
  TimeDraggedFrames(state, *game, at, {20.0f, 0.0f}, 30);
}
BENCHMARK(BM_SortItemsFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
// Day 3: the finger held from the end of the preview, so the seagull walks the path while the people look
// around, is seen and caged; frames through the walk, the catch, the thrown cage and the fail screen.
void BM_StealFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(3);
  SceneObject* seagull = game ? game->Find("SeagullModel") : nullptr;
  auto* mission = seagull ? seagull->GetComponent<MoveOnPathScript>() : nullptr;
  if (!mission || !game->RunUntil([&] { return mission->isStart; }, 6.0))
    return state.SkipWithError("the steal mission did not start");
  game->input.PointerPress({540, 960});
  TimeFrames(state, *game);
}
BENCHMARK(BM_StealFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 7: nobody is tapped, so the pursuers run the seagull down and cage it; frames through the chase (the
// tutorial's slow motion included), the catch, the thrown cage and the fail screen.
void BM_EscapeFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(7);
  SceneObject* seagull = game ? game->Find("SeagullModel") : nullptr;
  auto* mission = seagull ? seagull->GetComponent<EscapeGame>() : nullptr;
  if (!mission || !mission->isStart) return state.SkipWithError("the escape mission did not start");
  TimeFrames(state, *game);
}
BENCHMARK(BM_EscapeFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Day 11: the finger held from the start, so the seagull drinks (a pulse a frame) until the person at the
// bar looks and catches it; frames through the drinking, the catch, the cage and the fail screen.
void BM_DrinkFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(11);
  SceneObject* seagull = game ? game->Find("SeagullModel") : nullptr;
  auto* mission = seagull ? seagull->GetComponent<DrinkGame>() : nullptr;
  if (!mission || !mission->DrinkBarre || !mission->DrinkBarre->ActiveSelf())
    return state.SkipWithError("the drink mission did not start");
  game->input.PointerPress({540, 960});
  TimeFrames(state, *game);
}
BENCHMARK(BM_DrinkFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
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

// Day 4: a lost crow chase whose fail screen has been left up for 180 s. The thumb holds the stick up and
// to the right from the start, so the seagull climbs away off the route and the crow reaches its end
// unhit. The shells of the chase lie where they came down (or still fall, off the world's edge); the
// frames timed are those of the screen left up, with nothing fired since the loss.
void BM_ChaseCrowFailScreenFrame(benchmark::State& state) {
  std::unique_ptr<TestGame> game = StagedDay(4);
  ChaseCrow* chase = game ? OnSeagull<ChaseCrow>(game->engine) : nullptr;
  GameController* controller = game ? GameController::Of(game->engine) : nullptr;
  if (!chase || !controller || !chase->IsStart()) return state.SkipWithError("the crow chase did not start");
  game->HoldJoystick(*chase->variableJoystick, {1.0f, 1.0f});
  if (!game->RunUntil([&] { return controller->gameFinish; }, 150.0) || controller->win)
    return state.SkipWithError("the crow chase was not lost");
  const size_t atLoss = game->engine.FindAllWithTag("PoopProj").size();
  game->RunFor(180.0);
  const size_t shells = game->engine.FindAllWithTag("PoopProj").size();
  state.counters["shells_at_loss"] = static_cast<double>(atLoss);
  state.counters["shells"] = static_cast<double>(shells);
  int bodies = 0;
  for (SceneObject* shell : game->engine.FindAllWithTag("PoopProj"))
    if (auto* body = shell->GetComponent<RigidBody>(); body && body->Enabled()) ++bodies;
  state.counters["with_body"] = bodies;
  TimeFrames(state, *game);
}
BENCHMARK(BM_ChaseCrowFailScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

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
