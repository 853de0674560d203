// Animation controller costs: a frame of a crowd of animated characters, building one controller, and
// parsing one machine.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// A townsperson-sized machine: idle and walk loops with three keyframe tracks each, a pose, an event per
// loop, transitions on a float, a trigger and a flag.
const char* kStates = R"([
  {"name": "Idle", "length": 2, "loop": true,
   "tracks": [
     {"target": "Body", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0.05, 0]}, {"t": 2, "v": [0, 0, 0]}]},
     {"target": "Body/Head", "property": "localEulerAngles", "keys": [{"t": 0, "v": [0, -20, 0]}, {"t": 1, "v": [0, 20, 0]}, {"t": 2, "v": [0, -20, 0]}]},
     {"target": "Body/Arm", "property": "localScale", "keys": [{"t": 0, "v": [1, 1, 1]}, {"t": 2, "v": [1, 1.1, 1]}]},
     {"procedural": "bob", "target": "Body"}],
   "events": [{"t": 1, "method": "Step"}],
   "transitions": [{"to": "Walk", "float": "MoveSpeed", "greater": 0.1}, {"to": "Lose", "trigger": "Hit"}]},
  {"name": "Walk", "length": 1, "loop": true,
   "tracks": [
     {"target": "Body/Arm", "property": "localEulerAngles", "keys": [{"t": 0, "v": [-30, 0, 0]}, {"t": 0.5, "v": [30, 0, 0]}, {"t": 1, "v": [-30, 0, 0]}]}],
   "events": [{"t": 0.5, "method": "Step"}],
   "transitions": [{"to": "Idle", "float": "MoveSpeed", "less": 0.1}]},
  {"name": "Lose", "length": 0.5, "transitions": [{"to": "Idle", "bool": "Grounded"}],
   "tracks": [{"target": "Body", "property": "localEulerAngles", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [90, 0, 0]}]}]}
])";

class BenchStepper : public Component {
 public:
  int steps = 0;
  void Step() { ++steps; }
};
SG_REGISTER_COMPONENT(BenchStepper, t) { t.Method("Step", &BenchStepper::Step); }

AnimationController& MakePerson(TestGame& game, int i) {
  SceneObject& person = game.ActiveScene().CreateObject("Person" + std::to_string(i));
  SceneObject& body = game.ActiveScene().CreateObject("Body", &person);
  game.ActiveScene().CreateObject("Head", &body);
  game.ActiveScene().CreateObject("Arm", &body);
  person.AddComponent<BenchStepper>();
  AnimationController* c;
  {
    Engine::MomentHold hold(game.engine);
    c = &person.AddComponent<AnimationController>();
    static const nlohmann::json parsed = nlohmann::json::parse(kStates);
    c->states = parsed;  // a copy, as the scene loader makes
  }
  game.engine.RefreshMoments(*c);
  return *c;
}

// 500 people, half walking: one frame's advance of every controller (transitions, sweep, tracks, pose).
void BM_AdvanceOf500Controllers(benchmark::State& state) {
  TestGame game;
  std::vector<AnimationController*> crowd;
  for (int i = 0; i < 500; ++i) {
    crowd.push_back(&MakePerson(game, i));
    crowd.back()->SetFloat("MoveSpeed", i % 2 ? 1.0f : 0.0f);
    crowd.back()->speed = 0.8f + 0.001f * static_cast<float>(i);
  }
  for (auto _ : state)
    for (AnimationController* c : crowd) c->Advance(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(crowd.size()));
}
BENCHMARK(BM_AdvanceOf500Controllers)->Unit(benchmark::kMicrosecond);

// Making one person (4 objects) with the machine above: binding its tracks at creation dominates, since
// people with the same fields share one parsed graph (AnimationGraphCache.h).
void BM_CreatePersonWithController(benchmark::State& state) {
  TestGame game;
  int i = 0;
  for (auto _ : state) {
    AnimationController& c = MakePerson(game, i++);
    benchmark::DoNotOptimize(c.CurrentState().size());
    state.PauseTiming();
    game.engine.Destroy(&c.Object());
    game.engine.RunFrame(0.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreatePersonWithController)->Unit(benchmark::kMicrosecond);

// Parsing the machine above, what the first controller of fields of its own pays once.
void BM_ParseTownspersonGraph(benchmark::State& state) {
  const nlohmann::json states = nlohmann::json::parse(kStates);
  const nlohmann::json none = nlohmann::json::array(), parameters = nlohmann::json::object();
  for (auto _ : state) {
    std::vector<std::string> errors;
    AnimationGraph graph = AnimationGraph::Parse(parameters, states, none, "", errors);
    benchmark::DoNotOptimize(graph.states.size());
  }
}
BENCHMARK(BM_ParseTownspersonGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
