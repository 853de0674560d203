// The aim of the launch missions: the player drags on an on-screen joystick that cannot be seen, and the
// launcher turns by up to 30 degrees (the mission's range) either way about the vertical (horizontal axis H) and about
// its own z axis (vertical axis V, sign inverted), measured from its angles when the finger went down. Lifting the
// finger keeps the new aim; between drags the joystick reads 0, so the aim stays.
//
//   if (isStart && AimLauncher(engine, *launcher, stick, lastDir, canShoot)) { ...the finger went up... }
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class Joystick;
class SceneObject;

// One frame of aim on `aimed`. On the pointer's down and up lastDir takes the aimed object's world
// rotation angles; while the pointer is held canShoot is set; then the aimed object's world rotation
// angles become lastDir + (0, range.x H, -range.y V). A missing stick reads 0. True when the pointer went up
// in this frame (the missions decide whether that throws).
bool AimLauncher(const Engine& engine, SceneObject& aimed, const Joystick* stick, Vec3& lastDir, bool& canShoot,
                 Vec2 range = Vec2(30.0f));

// Shows the joystick's object and makes its background (child 0) and handle (child 0 of that) fully
// transparent: the stick keeps working, unseen.
void ShowUnseenJoystick(SceneObject* joystick);

}  // namespace sg
