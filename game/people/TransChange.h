// Rotation glides for the townspeople's look-around loops: turning an object's local rotation angles to a
// target over a time, along the shorter arc of each angle. No state of its own: a running Rotating keeps
// the object, the target, the total and elapsed time and the start angles in its own frame.
// NOTE: not the additive rule of game/common/Glide.h: the angles are interpolated from their start values,
// so when look-arounds overlap the later turn wins and ends on its own target.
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
  // of the component it belongs to. Several may run on one object: each frame the last to run wins, so a
  // later glide ends on its own target. Ends quietly when GO is destroyed.
  static Sequence Rotating(Handle<SceneObject> GO, Vec3 targetRot, float totalTime);

  // Each angle moved from StartAngle toward FinishAngle along the shorter arc (the difference taken into
  // (-180, 180]) by t clamped to [0, 1]. Degrees; the results are in [0, 360).
  static Vec3 AngleLerp(Vec3 StartAngle, Vec3 FinishAngle, float t);
};

}  // namespace sg
