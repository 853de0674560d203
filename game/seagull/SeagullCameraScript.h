// An orbit camera around the seagull for a mouse: the rig follows `target`, the right mouse button held
// turns it ("Mouse X" yaw, "Mouse Y" pitch) and the scroll wheel changes the distance. The camera object
// (seagullCamera) is a child of this rig, placed at (0, d, -2d) for a distance d. No code switches it on;
// it acts wherever the scene places it.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class SeagullCameraScript : public Component {
 public:
  Handle<SceneObject> target;
  Handle<SceneObject> seagullCamera;
  float cameraDistance = 3.0f;

  void SetTarget(Handle<SceneObject> aTarget);
  // Both apply the two camera angles to the rig's local orientation.
  void CameraRotationX();
  void CameraRotationY();

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void ApplyAngles();

  float cameraAngleX = 180.0f;  // degrees
  float cameraAngleY = 0.0f;
};

}  // namespace sg
