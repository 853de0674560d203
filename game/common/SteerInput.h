// The steering of the flying missions (crow chase, fly): the on-screen joystick, worked with a finger or
// the mouse, or the "Horizontal" and "Vertical" axes, which the window fills from the arrow keys and a
// gamepad's left stick. A desktop player with no touch screen steers with whichever is at hand.
//
// While the joystick is pressed it alone steers (a thumb on the screen is the deliberate input); otherwise
// the axes do, shortened to length 1 like the joystick's, so a diagonal of two keys is no faster than a
// full tilt of the stick. Each axis is in -1..1.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class Joystick;

// `stick` may be null (the scene set none): the axes alone steer then.
Vec2 SteerAxes(const Engine& engine, const Joystick* stick);

}  // namespace sg
