/*
 * Gives a circle collider its canvas centre and radius from the element's placement.
 */
#include "engine/ui/UiCircleCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace sg {

bool UiCircleCollider::CanvasShape(UiShape& out) const {
  UiPlacement p;
  if (!UiRect::Place(Object(), p)) return false;
  const Mat3& m = p.toCanvas;
  // The determinant is the area factor, so its root is the mean scale: scales 4 and 1 give 2, and
  // radius 50 becomes 100.
  const float scale = std::sqrt(std::abs(m[0].x * m[1].y - m[1].x * m[0].y));
  out.circle = true;
  out.centre = p.ToCanvas(offset);
  out.radius = radius * scale;
  return true;
}

SG_REGISTER_COMPONENT(UiCircleCollider, t) {
  t.Field("radius", &UiCircleCollider::radius);
  t.Field("offset", &UiCircleCollider::offset);
}

}  // namespace sg
