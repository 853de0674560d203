// Physics costs: a crowd of falling spheres, bodies moving through triggers with their moments delivered,
// and a trajectory preview stepped in a private world.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Counts the contact moments its object hears, as a mission filtering them would look at each.
class MomentCounter : public Component {
 public:
  int heard = 0;
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerStay(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
  void OnCollisionEnter(const Collision& c) override { heard += static_cast<int>(c.contacts.size()); }
  void OnCollisionStay(const Collision& c) override { heard += static_cast<int>(c.contacts.size()); }
};
SG_REGISTER_COMPONENT(MomentCounter, t) {}

SceneObject& Box(Scene& scene, const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
  SceneObject& o = scene.CreateObject(name);
  o.transform.localPosition = at;
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return o;
}

RigidBody& Ball(Scene& scene, const std::string& name, Vec3 at, float radius) {
  SceneObject& o = scene.CreateObject(name);
  o.transform.localPosition = at;
  o.AddComponent<SphereCollider>().radius = radius;
  return o.AddComponent<RigidBody>();
}

// 3,000 spheres dropped from 0.5-3 m onto a ground box, 60 x 50 apart; each benchmark step is one world
// step with its moments. Every 150 steps (3 s: falling, landing, resting) they are dropped again.
void BM_StepOf3000FallingSpheres(benchmark::State& state) {
  TestGame game;
  InstallPhysics(game.engine);
  Scene& scene = game.ActiveScene();
  PhysicsWorld& world = *PhysicsWorld::Of(scene);
  Box(scene, "Ground", {0, -0.5f, 0}, {100, 1, 100});
  std::vector<RigidBody*> balls;
  for (int i = 0; i < 3000; ++i) balls.push_back(&Ball(scene, "Ball", Vec3(0.0f), 0.25f));
  const auto drop = [&] {
    for (int i = 0; i < 3000; ++i) {
      balls[i]->GetTransform().localPosition = {(i % 60) * 0.7f - 21.0f, 0.5f + (i % 7) * 0.4f,
                                                (i / 60) * 0.7f - 17.5f};
      balls[i]->SetVelocity(Vec3(0.0f));
    }
  };
  drop();
  world.Step(0.02f);  // the first step places every body in Bullet
  drop();
  int step = 0;
  for (auto _ : state) {
    if (++step % 150 == 0) {
      state.PauseTiming();
      drop();
      state.ResumeTiming();
    }
    world.Step(0.02f);
    world.DispatchEvents();
  }
  state.counters["bodies"] = 3000;
}
BENCHMARK(BM_StepOf3000FallingSpheres)->Unit(benchmark::kMillisecond);

// 500 spheres crossing a walled 40 x 40 arena through a 10 x 5 grid of trigger boxes, each body and
// trigger with a counter; one world step and the delivery of its moments. With range(0) = 0 the bodies glide
// without gravity (held in their plane), meeting walls, triggers and each other; with 1 they also roll on
// the ground, every one of them in a contact at every step.
void BM_500BodiesThrough50Triggers(benchmark::State& state) {
  const bool onGround = state.range(0) != 0;
  TestGame game;
  InstallPhysics(game.engine);
  Scene& scene = game.ActiveScene();
  Box(scene, "Ground", {0, -0.5f, 0}, {44, 1, 44});
  for (float s : {-1.0f, 1.0f}) {
    Box(scene, "WallX", {21 * s, 1, 0}, {1, 2, 44});
    Box(scene, "WallZ", {0, 1, 21 * s}, {44, 2, 1});
  }
  for (int i = 0; i < 50; ++i)
    Box(scene, "Trigger", {(i % 10) * 4.0f - 18.0f, 1, (i / 10) * 8.0f - 16.0f}, {3, 2, 3}, true)
        .AddComponent<MomentCounter>();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 500; ++i) {
    const float y = onGround ? 0.3f : 0.6f;
    RigidBody& rb = Ball(scene, "Body", {(i % 25) * 1.5f - 18.0f, y, (i / 25) * 1.8f - 17.0f}, 0.3f);
    rb.useGravity = onGround;
    if (!onGround) rb.constraints = kFreezePositionY;
    rb.Object().AddComponent<MomentCounter>();
    bodies.push_back(&rb);
  }
  const auto push = [&] {
    for (size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->SetVelocity({game.engine.random.Range(-4.0f, 4.0f), 0, game.engine.random.Range(-4.0f, 4.0f)});
  };
  PhysicsWorld& world = *PhysicsWorld::Of(scene);
  push();
  world.Step(0.02f);
  int step = 0;
  for (auto _ : state) {
    if (++step % 100 == 0) {
      state.PauseTiming();
      push();
      state.ResumeTiming();
    }
    world.Step(0.02f);
    world.DispatchEvents();
  }
  int heard = 0;
  scene.ForEachObject([&](SceneObject& o) {
    if (auto* c = o.GetComponent<MomentCounter>()) heard += c->heard;
  });
  state.counters["moments/step"] = benchmark::Counter(heard, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_500BodiesThrough50Triggers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A trajectory preview: one launched body stepped 300 times in a run-time scene's world holding 30 static
// obstacles it bounces among; one benchmark iteration is the whole preview.
void BM_Preview300StepsAmong30Obstacles(benchmark::State& state) {
  TestGame game;
  InstallPhysics(game.engine);
  Scene& preview = game.engine.CreateScene("Prediction");
  PhysicsWorld& world = *PhysicsWorld::Of(preview);
  world.SetGravity({0, -10, 0});
  Box(preview, "Floor", {0, -0.5f, 0}, {60, 1, 60});
  for (int i = 0; i < 29; ++i)
    Box(preview, "Obstacle", {(i % 6) * 3.0f + 2.0f, 1.0f, (i / 6) * 3.0f - 6.0f}, {1, 2, 1});
  RigidBody& dummy = Ball(preview, "Dummy", Vec3(0.0f), 0.2f);
  dummy.mass = 0.5f;
  Vec3 last(0.0f);
  for (auto _ : state) {
    dummy.GetTransform().localPosition = {0, 2, 0};
    dummy.SetVelocity({9, 4, 1.5f});
    for (int i = 0; i < 300; ++i) {
      world.Step(0.02f);
      last += dummy.GetTransform().Position();
    }
  }
  benchmark::DoNotOptimize(last);
}
BENCHMARK(BM_Preview300StepsAmong30Obstacles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
