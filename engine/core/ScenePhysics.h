// The frame's view of a scene's physics world. engine/physics provides the real one; the core only needs
// to step it and to have it deliver the trigger and collision moments the step produced.
#pragma once

namespace sg {

class ScenePhysics {
 public:
  virtual ~ScenePhysics() = default;
  // Advances the world by one step of the given length (scaled seconds).
  virtual void Step(float seconds) = 0;
  // Delivers the contacts gathered since the last call as trigger and collision moments.
  virtual void DispatchEvents() = 0;
};

}  // namespace sg
