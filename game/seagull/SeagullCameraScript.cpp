/*
 * Turns mouse input into an orbit. Each frame the stored angles are written out as the rig's whole
 * local orientation and the camera child is placed by distance. Following the target is left to
 * the physics step, which changes only the position, so turning and following do not disturb each
 * other.
 */
#include "game/seagull/SeagullCameraScript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

namespace sg {

void SeagullCameraScript::SetTarget(Handle<SceneObject> aTarget) { target = aTarget; }

void SeagullCameraScript::CameraRotationX() { ApplyAngles(); }

void SeagullCameraScript::CameraRotationY() { ApplyAngles(); }

void SeagullCameraScript::ApplyAngles() {
  // The starting angles 180 and 0 come out as 360 and 360, which is no rotation. A yaw angle of 30
  // gives 330, a turn the opposite way.
  GetTransform().SetLocalEulerAngles({cameraAngleX + 180.0f, 360.0f - cameraAngleY, 0.0f});
}

void SeagullCameraScript::OnStart() { ApplyAngles(); }

void SeagullCameraScript::OnFrame() {
  const InputState& input = GetEngine().input;
  if (input.secondary.held) {
    cameraAngleY += input.Axis("Mouse X");
    cameraAngleX += input.Axis("Mouse Y");
  }
  ApplyAngles();
  cameraDistance += input.Axis("Mouse ScrollWheel") * 0.2f;
  // Height and setback keep the ratio 1 to 2, so scrolling changes the distance but not the slope:
  // 3 gives (0, 3, -6).
  if (SceneObject* camera = seagullCamera.Get())
    camera->transform.localPosition = {0.0f, cameraDistance, -2.0f * cameraDistance};
}

void SeagullCameraScript::OnPhysicsStep() {
  SceneObject* followed = target.Get();
  if (!followed) return;
  Transform& t = GetTransform();
  // Closes a share of the gap at each step: with steps of 0.02 s it is 0.3, so a gap of 1 shrinks
  // to 0.7, then 0.49.
  t.SetPosition(Lerp(t.Position(), followed->transform.Position(), Time().fixedDeltaTime * 15.0f));
}

SG_REGISTER_COMPONENT(SeagullCameraScript, t) {
  t.Field("target", &SeagullCameraScript::target);
  t.Field("seagullCamera", &SeagullCameraScript::seagullCamera);
  t.Field("cameraDistance", &SeagullCameraScript::cameraDistance);
  t.Method("SetTarget", &SeagullCameraScript::SetTarget);
  t.Method("CameraRotationX", &SeagullCameraScript::CameraRotationX);
  t.Method("CameraRotationY", &SeagullCameraScript::CameraRotationY);
}

}  // namespace sg
