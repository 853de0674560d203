// Rotation glides for the townspeople's look-around loops: turning an object's local rotation angles to a
// target over a time, along the shorter arc of each angle. No state of its own: a running Rotating keeps
// the object, the target, the total and elapsed time and the start angles in its own frame.
// NOTE: not the additive rule of game/common/Glide.h: the angles are interpolated from their start values,
// so when look-arounds overlap the later turn wins and ends on its own target.
// NOTE: of overlapping glides on one object only the latest started writes; the older ones run out their
// time without touching it. Otherwise the order the frame resumes them in decides, frame by frame, which
// one shows (a look-around runs before the turn it started, so a turn it starts in the frame pass is
// followed by the older turn's write that frame, and an older turn's exact end would show for a frame):
// the person would jump back and forth by up to a whole turn.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/math/MathTypes.h"

namespace sg {

class TransChange {
 public:
  TransChange() = delete;

  // Turns GO's local rotation angles (degrees) from their values at the start to targetRot over totalTime
  // scaled seconds of frame time, then sets targetRot exactly and ends a frame later. Start it as a sequence
  // of the component it belongs to. Several may run on one object: the latest started turns it, so a later
  // glide ends on its own target. Ends quietly when GO is destroyed.
  static Sequence Rotating(Handle<SceneObject> GO, Vec3 targetRot, float totalTime);

  // Each angle moved from StartAngle toward FinishAngle along the shorter arc (the difference taken into
  // (-180, 180]) by t clamped to [0, 1]. Degrees; the results are in [0, 360).
  static Vec3 AngleLerp(Vec3 StartAngle, Vec3 FinishAngle, float t);
};

}  // namespace sg
