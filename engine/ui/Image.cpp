/*
 * Decides which points of an image its partial fill covers. IsFilledAt turns the method name into
 * an enum on each call, clamps the amount and tests the point against a straight edge or, for
 * Radial, an angle around the centre.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

namespace sg {

namespace {

bool RadialCovers(Vec2 uv, float amount, int origin, bool clockwise) {
  static const Vec2 kStarts[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
  const Vec2 d = uv - Vec2(0.5f);
  // The exact centre has no angle, so it counts as covered.
  if (d.x == 0.0f && d.y == 0.0f) return true;
  // The double modulo keeps negative origins in range: -1 becomes 3.
  const Vec2 s = kStarts[((origin % 4) + 4) % 4];
  float turn = std::atan2(s.x * d.y - s.y * d.x, glm::dot(s, d));  // counter-clockwise, -pi..pi
  if (clockwise) turn = -turn;
  if (turn < 0.0f) turn += 2.0f * kPi;
  return turn <= amount * 2.0f * kPi;
}

}  // namespace

FillMethod Image::Method() const {
  if (fillMethod == "Horizontal") return FillMethod::Horizontal;
  if (fillMethod == "Vertical") return FillMethod::Vertical;
  if (fillMethod == "Radial") return FillMethod::Radial;
  return FillMethod::None;
}

bool Image::IsFilledAt(Vec2 uv) const {
  const FillMethod method = Method();
  if (method == FillMethod::None) return true;
  const float amount = Clamp01(fillAmount);
  // Without this exit, points at uv.x == 0 would still pass at amount 0.
  if (amount <= 0.0f) return false;
  switch (method) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the far edge: amount 0.25 covers uv.x from 0.75 up.
      return fillOrigin == 1 ? uv.x >= 1.0f - amount : uv.x <= amount;
    case FillMethod::Vertical:
      return fillOrigin == 1 ? uv.y >= 1.0f - amount : uv.y <= amount;
    case FillMethod::Radial:
      return RadialCovers(uv, amount, fillOrigin, fillClockwise);
    case FillMethod::None:
      break;
  }
  return true;
}

void Image::OnCreate() {
  // Method() also returns None for unknown names, so the text itself tells a typo from a real
  // "None".
  if (Method() == FillMethod::None && fillMethod != "None")
    Log::Warning("Image on \"" + Object().name + "\": unknown fillMethod \"" + fillMethod + "\", drawn unfilled");
}

SG_REGISTER_COMPONENT(Image, t) {
  t.Field("sprite", &Image::sprite);
  t.Field("color", &Image::color);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace sg
