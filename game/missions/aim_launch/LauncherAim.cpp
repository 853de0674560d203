/*
 * Turns the launcher by the stick's tilt from a base angle the caller keeps in lastDir, so
 * successive drags add up.
 */
#include "game/missions/aim_launch/LauncherAim.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace sg {
namespace {

void MakeClear(SceneObject* object) {
  if (auto* image = object ? object->GetComponent<Image>() : nullptr) image->color.a = 0.0f;
}

}  // namespace

bool AimLauncher(const Engine& engine, SceneObject& aimed, const Joystick* stick, Vec3& lastDir, bool& canShoot,
                 Vec2 range) {
  const PointerState& pointer = engine.input.pointer;
  if (pointer.down) lastDir = aimed.transform.EulerAngles();
  if (pointer.held) canShoot = true;
  // The angles still hold the last frame's turn; taken as the new base, they survive the stick's
  // return to 0.
  if (pointer.up) lastDir = aimed.transform.EulerAngles();
  const float h = stick ? stick->Horizontal() : 0.0f;
  const float v = stick ? stick->Vertical() : 0.0f;
  // With lastDir (0, 10, 0), range 30 both ways, H 0.5 and V 1, the angles become (0, 25, -30).
  aimed.transform.SetEulerAngles(lastDir + Vec3(0.0f, range.x * h, -range.y * v));
  return pointer.up;
}

void ShowUnseenJoystick(SceneObject* joystick) {
  if (!joystick) return;
  joystick->SetActive(true);
  SceneObject* background = joystick->Child(0);
  MakeClear(background);
  MakeClear(background ? background->Child(0) : nullptr);
}

}  // namespace sg
