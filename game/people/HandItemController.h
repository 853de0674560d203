// The character-animation kit's hand-item controller on a person model: keeps Item in the model's hand,
// at offset in Hand's own axes and turned with it, after every frame (so it follows what the animation did
// to the hand that frame). The boat mission switches it off when a person boards; the item then stays
// where it was last put.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace sg {

class HandItemController : public Component {
 public:
  Handle<SceneObject> Item;  // what is held (a phone, an ice cream); null: empty hand
  Handle<SceneObject> Hand;  // the hand, a descendant of the model; null: the model itself
  Vec3 offset{0.0f};         // metres, in the hand's own axes

  void OnAfterFrame() override;
};

}  // namespace sg
