/*
 * Turns wanted launcher angles into thumb positions: Grab records the stick's centre and the
 * launcher's angles, and Steer measures each tilt from that pair until Lift ends the hold.
 */
#include "app/autoplay/LauncherStick.h"

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Joystick.h"

namespace sg::autoplay {

Vec2 LauncherAngles(const SceneObject& launcher, Vec2 near) {
  const Vec3 e = launcher.transform.EulerAngles();
  // With `near` at 350 and a reading of 10 this gives 370, so differences between angles do not
  // jump at the wrap.
  return {near.x + DeltaAngle(near.x, e.y), near.y + DeltaAngle(near.y, e.z)};
}

bool LauncherStick::Grab(Finger& finger, const Joystick& stick, const SceneObject& launcher, Vec2 near) {
  if (held_) return true;
  if (finger.Down()) {
    finger.Release();
    return false;
  }
  if (!finger.ScreenPointOf(stick.Object(), centre_)) return false;
  press_ = LauncherAngles(launcher, near);
  finger.Press(centre_);
  held_ = true;
  return true;
}

bool LauncherStick::Steer(Finger& finger, const Joystick& stick, Vec2 angles) const {
  if (!held_) return false;
  // At 30 degrees per tilt, a press at (10, 20) and wanted angles (25, 5) give a tilt of (0.5,
  // 0.5).
  Vec2 tilt{(angles.x - press_.x) / degreesPerTilt_.x, -(angles.y - press_.y) / degreesPerTilt_.y};
  const bool reachable = glm::length(tilt) <= 1.0f;
  if (!reachable) tilt = glm::normalize(tilt);
  const float pixelsPerUnit = CanvasMapping::ForScreen(stick.GetEngine().screenSize).scale;
  finger.MoveTo(centre_ + tilt * stick.Radius() * pixelsPerUnit);
  return reachable;
}

void LauncherStick::Lift(Finger& finger) {
  // Without a hold of its own it leaves the finger alone, which may be down for another press.
  if (held_) finger.Release();
  held_ = false;
}

}  // namespace sg::autoplay
