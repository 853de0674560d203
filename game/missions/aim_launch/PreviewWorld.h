// The aim-and-launch missions' private physics world: the trajectory preview is not drawn from a formula
// but simulated, by launching a copy of the projectile in a scene of its own and stepping it ahead of time.
//
//   preview.Open(engine, "PredictionThrowPoop");        // at the mission's start: automatic stepping off
//   preview.CopyObstacles(engine, engine.Find("Obstacles"));
//   preview.StepMain(engine);                           // every physics step: the scene's world moves
//   preview.Predict(engine, *poopTemplate, rule, true, *line, maxIterations);
//
// The preview scene holds only the projectile's copy and the invisible obstacle copies, and sees the same
// gravity as the scene (gravity is the engine's, in every world). Nothing steps it but Predict.
// Lifetime: the preview scene lives until the next scene load, which discards it; the handles then read
// null and every call does nothing. Automatic stepping stays off for the rest of the scene: the next
// scene's GameController switches it on again at its creation.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace sg {

class Engine;
class LineRenderer;
class PhysicsWorld;
class Scene;
class SceneObject;
struct LaunchRule;

class PreviewWorld {
 public:
  Handle<Scene> currentScene;     // the scene active at the start; its world is the main world
  Handle<Scene> predictionScene;  // the preview scene, with a world of its own
  Handle<SceneObject> dummy;      // the projectile's copy while a preview is computed
  std::vector<Handle<SceneObject>> dummyObstacles;

  // Switches automatic stepping off, remembers the active scene and makes the preview scene `name`.
  void Open(Engine& engine, std::string name);
  // Steps the main world by one fixed step; nothing when it is gone.
  void StepMain(Engine& engine) const;

  // Copies every direct child of `obstacles` that has a collider into the preview scene, at the child's
  // world placement, with its renderers off. A missing `obstacles` is logged and copies nothing.
  void CopyObstacles(Engine& engine, const SceneObject* obstacles);
  // Destroys the obstacle copies.
  void KillObstacles(Engine& engine);

  // Recomputes the line: a copy of the template launched by `rule` in the preview world, stepped
  // maxIterations times by the fixed step, its positions after each step becoming the line's points in
  // the line holder's own coordinates. Nothing (the line unchanged) unless both worlds are there. Every
  // preview launches a fresh copy, also a second one in the same frame.
  void Predict(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule, bool showFirstChild,
               LineRenderer& line, int maxIterations);

  PhysicsWorld* CurrentPhysicsScene() const;
  PhysicsWorld* PredictionPhysicsScene() const;
};

}  // namespace sg
