/*
 * Places the held item at the hand, or at the model itself when no hand is set.
 */
#include "game/people/HandItemController.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

void HandItemController::OnAfterFrame() {
  SceneObject* item = Item.Get();
  if (!item) return;
  SceneObject* hand = Hand.Get();
  const Transform& grip = hand ? hand->transform : GetTransform();
  // The grip's rotation turns the offset first, so the item keeps its place in the hand as the
  // hand turns.
  item->transform.SetPosition(grip.Position() + grip.Rotation() * offset);
  item->transform.SetRotation(grip.Rotation());
}

SG_REGISTER_COMPONENT(HandItemController, t) {
  t.Field("Item", &HandItemController::Item);
  t.Field("Hand", &HandItemController::Hand);
  t.Field("offset", &HandItemController::offset);
}

}  // namespace sg
