// A thumb on the unseen joystick of a launch mission (throw-poop, save-people, cannon), turning the
// launcher to chosen angles. While the thumb is down the launcher sits at its angles of the press plus its
// range per unit of tilt (its yaw with the horizontal axis, its angle about its own z axis against the
// vertical one), so the thumb's place follows from the angles wanted. Angles beyond one drag's reach are
// approached as far as the stick goes; lifting the thumb keeps that aim for the next drag to start from.
//
// It reads the launcher's angles from the scene, as a player sees the launcher turn; it calls nothing.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Finger;
class Joystick;
class SceneObject;

namespace autoplay {

// The launcher's (yaw, angle about z) in degrees, each unwrapped to lie within 180 of `near`.
Vec2 LauncherAngles(const SceneObject& launcher, Vec2 near);

class LauncherStick {
 public:
  // `degreesPerTilt`: how far the launcher turns at full tilt, (yaw, about z) (LaunchMission::AimRange).
  explicit LauncherStick(Vec2 degreesPerTilt = Vec2(30.0f)) : degreesPerTilt_(degreesPerTilt) {}

  // Puts the thumb down in the middle of the stick's area (the launcher's angles unwrapped near `near`); false for this
  // frame while the finger is still down from another press (it is lifted now) or when the stick is under no canvas.
  bool Grab(Finger& finger, const Joystick& stick, const SceneObject& launcher, Vec2 near);
  // Moves the held thumb toward `angles`; false when they lie beyond this drag's reach (the thumb then
  // rests on the rim in their direction).
  bool Steer(Finger& finger, const Joystick& stick, Vec2 angles) const;
  void Lift(Finger& finger);
  bool Held() const { return held_; }

 private:
  Vec2 degreesPerTilt_;
  bool held_ = false;
  Vec2 centre_{0.0f};  // screen point of the press
  Vec2 press_{0.0f};   // the launcher's angles at the press
};

}  // namespace autoplay
}  // namespace sg
