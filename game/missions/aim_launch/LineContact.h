// Where a launch mission's preview line meets the scene: the preview world holds only the projectile's
// copy (and the throw-poop obstacles), so the simulated path runs on through the ground, the water and
// the people. Cut where the real shot would first touch something, the line ends where the shot lands: a
// player sees the spot, and a line ending on a person is a hit.
//
//   CutAtFirstContact(engine, *line, {.launcher = aimed, .shot = poop, .reach = 0.12f}, stops);
//
// What stops it is the mission's to say (`stopsAt`): solid colliders mostly, and the triggers a shot ends
// in (the people a thrown poop or ring reaches, the cannon's target area); the colliders of `launcher`
// (the shot leaves from inside it) and of earlier shots (copies of `shot`, in the air or lying) never do.
// Whatever does not stop it, the line passes.
#pragma once

#include <functional>

namespace sg {

class Engine;
class LineRenderer;
class SceneObject;

// Whether a collider met on the way (of `object`; a trigger or a solid one) ends the line.
using StopsAt = std::function<bool(const SceneObject& object, bool trigger)>;

// Cuts `line` (points in the holder's own coordinates or in world space, as it is set) at the first
// contact with the active scene along it; its last point becomes the contact point. Returns the object
// it stopped at; null (and the line unchanged) when it meets nothing.
// `reach`: the shot's own radius; a line point within it of a trigger that stops the line ends it too
// (a ray that starts inside a collider does not see it, and a person's trigger sits inside their model's).
struct LineShot {
  const SceneObject* launcher = nullptr;  // the aimed object
  const SceneObject* shot = nullptr;      // the projectile template
  float reach = 0.1f;                     // the shot's own radius
};
const SceneObject* CutAtFirstContact(Engine& engine, LineRenderer& line, const LineShot& from, const StopsAt& stopsAt);

// True when `object` is a person tagged "People" not yet caught: the person a poop or a ring would reach
// (one already hit lets the next shot through).
bool OnAPerson(const SceneObject& object);

}  // namespace sg
