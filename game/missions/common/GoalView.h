// What the camera follows while the seagull walks to a goal (the steal's food, the escape's nest): an
// object on the seagull that keeps the seagull's place but turns, level and at a gentle rate, to face the
// goal instead of the way the seagull walks. The rig's offset is in its Target's axes, so a rig that
// follows the seagull itself swings round at every bend of a route and the goal slides off the screen;
// following this keeps the goal ahead of (or, with an offset in front, behind) the seagull in one steady
// view.
//
// Fields: Goal (the object faced; null: the view keeps its turn), turnSpeed (degrees a second).
// Made by the missions at run time (Attach) as a child of the seagull, or placed on a marker there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sg {

class GoalView : public Component {
 public:
  Handle<SceneObject> Goal;
  float turnSpeed = 90.0f;

  // The view on `seagull` named `name`, made there when it has none yet, facing `goal` at once.
  static GoalView& Attach(SceneObject& seagull, const char* name, Handle<SceneObject> goal);
  // Turns to face Goal at once, with no glide (the first view of a play).
  void Snap();

  void OnFrame() override;

 private:
  // The level turn that faces Goal from here; false when there is no goal or it stands on this spot.
  bool Facing(Quat& out) const;
};

}  // namespace sg
