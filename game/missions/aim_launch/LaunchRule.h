// How the aim-and-launch missions (throw-poop, cannon, save-people) send a body off from its template.
// The real shot and the preview copy go by the same rule, so the preview line traces the shot.
//
//   const LaunchRule rule{.axis = {0, -1, 0}, .impulse = 25};
//   SceneObject* poop = LaunchShot(engine, *templateObject, rule, /*showFirstChild=*/true);
//
// NOTE: the impulse is the launch axis carried through the copy's rotation and scale (w = R S a) and then
// applied in the body's own frame, so in world terms it is k R (R S a): the rotation counts twice. The
// missions' aims, content and autoplayer are tuned for that, and preview and shot agree by sharing it.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;
class SceneObject;

struct LaunchRule {
  Vec3 axis{0.0f, -1.0f, 0.0f};  // launch axis a, in the projectile's own frame
  float impulse = 25.0f;         // k, newton seconds per unit of w
  float scale = 0.8f;            // the copy's local scale is the template's times this
};

// A copy of the template at its world position, then given its world rotation angles, its local scale
// multiplied by rule.scale, gravity on for its body, and shown (templates are kept hidden in the scenes).
// The copy is a root of the active scene; it has no impulse yet.
SceneObject& LaunchCopy(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule);

// Gives the copy's body the launch impulse of the rule (see the note above). A copy without a body is
// logged and stays where it is.
void PushOff(SceneObject& copy, const LaunchRule& rule);

// The real shot: LaunchCopy, PushOff, then the copy's first child shown when `showFirstChild`. The copy
// passes through the template's own colliders (it leaves from inside the template when that is shown).
SceneObject& LaunchShot(Engine& engine, const SceneObject& templateObject, const LaunchRule& rule, bool showFirstChild);

}  // namespace sg
