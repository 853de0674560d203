// The camera rig: keeps its object at an offset from Target, in Target's own axes, with a critically
// damped spring, and looks at Target every physics step (Target's up as the up vector).
//
// The main camera is a child of the main rig; the falling poop carries its own rig. Other components steer
// a rig only through Target, defaultDistance, speed and the enabled flag, or by placing the rig at a marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class SmoothFollow : public Component {
 public:
  // The main camera's rig: the SmoothFollow of the main camera object's parent; null when there is none.
  static SmoothFollow* MainRig(Engine& engine);

  Handle<SceneObject> Target;
  Vec3 defaultDistance{0.0f};       // offset from Target in Target's axes
  Vec3 velocity{1.0f, 1.0f, 1.0f};  // smoothing state, carried from step to step
  float speed = 0.0f;               // smoothing time in physics steps (0: rigid)

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  Handle<SceneObject> myT;
};

}  // namespace sg
