// The cage thrown over a caught seagull (escape and steal missions): a copy of the scene's cage template,
// which carries this component. At its start it shrinks to nothing, turns so that its text ("CAUGHT!",
// child 2) reads to the main camera, becomes a child of "SeagullModel" (keeping its world placement), and
// in 0.7 s grows to full size while it flies onto the seagull's back; then the whole cage drops in 0.2 s
// until its base sits on the ground round the bird.
//
// NOTE: the drop is a glide of the whole cage, not its bars' body let go under gravity: a body let go
// beside the catcher was pushed off by the catcher's own body and fell apart from the cage's hook and
// text, which no body carries. The bars' body stays kinematic.
// NOTE: the cage faces the camera once, at the throw: the cameras that watch a catch stand still or move
// round the cage's own axes (the steal's rig follows the cage at an offset in those axes).
//
// The glides follow the kit's rule (game/common/Glide.h). MoveToPlace and Scale are virtual, so a
// variant of the cage can fly or grow in its own way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace sg {

class CageScript : public Component {
 public:
  static constexpr float kFlightTime = 0.7f;    // seconds from the thrower onto the seagull
  static constexpr float kDropTime = 0.2f;      // seconds from the seagull's back to the ground
  static constexpr float kRestHeight = 0.405f;  // the cage's origin above the seagull's feet when it rests

  // Glides GO to the local position FinalPos over totalTime seconds, then drops it straight down onto
  // the seagull's ground (local height kRestHeight).
  Sequence MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime);
  virtual Sequence MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime);
  virtual Sequence Scale(Handle<SceneObject> GO, Vec3 targetScale, float totalTime);

  void OnStart() override;

 private:
  // Turns the cage level so that the main camera looks along its forward: its text then reads.
  void FaceCamera();

  Handle<SceneObject> Player;  // "SeagullModel", found at start
};

}  // namespace sg
