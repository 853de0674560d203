// The cage thrown over a caught seagull (escape and steal missions): a copy of the scene's cage template,
// which carries this component. At its start it shrinks to nothing, becomes a child of "SeagullModel"
// (keeping its world placement), and in 0.7 s grows to full size while it flies onto the seagull's back;
// then its first child's body stops being kinematic, and the cage drops under gravity over the bird.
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
  static constexpr float kFlightTime = 0.7f;  // seconds from the thrower onto the seagull

  // Glides GO to the local position FinalPos over totalTime seconds, then lets GO's first child drop:
  // its body turns dynamic.
  Sequence MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime);
  virtual Sequence MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime);
  virtual Sequence Scale(Handle<SceneObject> GO, Vec3 targetScale, float totalTime);

  void OnStart() override;

 private:
  Handle<SceneObject> Player;  // "SeagullModel", found at start
};

}  // namespace sg
