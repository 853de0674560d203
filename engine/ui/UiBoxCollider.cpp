/*
 * Gives a box collider its canvas outline by mapping four local corners through the element's
 * placement.
 */
#include "engine/ui/UiBoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace sg {

bool UiBoxCollider::CanvasShape(UiShape& out) const {
  UiPlacement p;
  if (!UiRect::Place(Object(), p)) return false;
  const Vec2 h = size * 0.5f;
  out.circle = false;
  // Counter-clockwise from the bottom-left in local space; mapping each corner separately
  // preserves turns and uneven scales.
  out.corners = {p.ToCanvas(offset - h), p.ToCanvas(offset + Vec2(h.x, -h.y)), p.ToCanvas(offset + h),
                 p.ToCanvas(offset + Vec2(-h.x, h.y))};
  return true;
}

SG_REGISTER_COMPONENT(UiBoxCollider, t) {
  t.Field("size", &UiBoxCollider::size);
  t.Field("offset", &UiBoxCollider::offset);
}

}  // namespace sg
