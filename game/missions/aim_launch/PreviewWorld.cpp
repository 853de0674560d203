#include "game/missions/aim_launch/PreviewWorld.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/missions/aim_launch/LaunchRule.h"

namespace sg {
namespace {

void RenderersOff(SceneObject& object) {
  for (Renderer* r : object.GetComponents<Renderer>()) r->SetEnabled(false);
  for (int i = 0; i < object.ChildCount(); ++i) RenderersOff(*object.Child(i));
}

}  // namespace

void PreviewWorld::Open(Engine& engine, std::string name) {
  engine.autoPhysics = false;
  currentScene = &engine.ActiveScene();
  predictionScene = &engine.CreateScene(std::move(name));
}

PhysicsWorld* PreviewWorld::CurrentPhysicsScene() const {
  Scene* scene = currentScene.Get();
  return scene ? PhysicsWorld::Of(*scene) : nullptr;
}

PhysicsWorld* PreviewWorld::PredictionPhysicsScene() const {
  Scene* scene = predictionScene.Get();
  return scene ? PhysicsWorld::Of(*scene) : nullptr;
}

void PreviewWorld::StepMain(Engine& engine) const {
  if (PhysicsWorld* world = CurrentPhysicsScene()) world->Step(engine.time.fixedDeltaTime);
}

// NOTE: every renderer of the copy goes off, not only the child's own: an obstacle built of parts would
// otherwise show its parts twice.
void PreviewWorld::CopyObstacles(Engine& engine, const SceneObject* obstacles) {
  Scene* preview = predictionScene.Get();
  if (!obstacles || !preview) {
    if (!obstacles) Log::Warning("no \"Obstacles\" in the scene: the preview line ignores what stands in the way");
    return;
  }
  for (int i = 0; i < obstacles->ChildCount(); ++i) {
    const SceneObject& child = *obstacles->Child(i);
    // Only a collider on the child itself counts; a child whose colliders all sit deeper is
    // skipped whole.
    if (!child.GetComponent<Collider>()) continue;
    SceneObject& copy = engine.Instantiate(child, child.transform.Position(), child.transform.Rotation());
    // The copy has no parent to scale it, so it takes the world scale as its own: a child of scale
    // 0.5 under a parent of scale 2 gets 1.
    copy.transform.localScale = child.transform.LossyScale();
    RenderersOff(copy);
    engine.MoveToScene(copy, *preview);
    dummyObstacles.emplace_back(&copy);
  }
}

void PreviewWorld::KillObstacles(Engine& engine) {
  for (const Handle<SceneObject>& copy : dummyObstacles) engine.Destroy(copy.Get());
  dummyObstacles.clear();
}

void PreviewWorld::Predict(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule,
                           bool showFirstChild, LineRenderer& line, int maxIterations) {
  PhysicsWorld* world = PredictionPhysicsScene();
  if (!CurrentPhysicsScene() || !world) return;
  // NOTE: a copy from an earlier preview of this same frame is still there (destroys wait for the end of
  // the frame) and has flown already: pushing it again would draw a wrong line. It leaves the world now.
  if (SceneObject* old = dummy.Get()) {
    old->SetActive(false);
    dummy = nullptr;
  }
  {
    SceneObject& copy = LaunchCopy(engine, templateObject, rule);
    engine.MoveToScene(copy, *predictionScene.Get());
    if (showFirstChild)
      if (SceneObject* first = copy.Child(0)) first->SetActive(true);
    dummy = &copy;
  }
  SceneObject& copy = *dummy.Get();
  PushOff(copy, rule);
  const Transform& holder = line.Object().transform;
  line.positions.clear();
  line.positions.reserve(static_cast<size_t>(std::max(0, maxIterations)));
  for (int i = 0; i < maxIterations; ++i) {
    world->Step(engine.time.fixedDeltaTime);
    line.positions.push_back(holder.InverseTransformPoint(copy.transform.Position()));
  }
  line.useWorldSpace = false;
  engine.Destroy(&copy);
}

}  // namespace sg
