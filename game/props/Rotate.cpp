/*
 * Builds one turn vector per frame from the axis flags and applies it in the object's own space,
 * negated: speed 2 with only y set turns by -2 about y.
 */
#include "game/props/Rotate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

void Rotate::OnFrame() {
  Vec3 turn{0.0f, 0.0f, -speed};
  if (yx)
    turn = {-speed, -speed, 0.0f};
  else if (y)
    turn = {0.0f, -speed, 0.0f};
  else if (x)
    turn = {-speed, 0.0f, 0.0f};
  GetTransform().Rotate(turn, Space::Self);
}

SG_REGISTER_COMPONENT(Rotate, t) {
  t.Field("speed", &Rotate::speed);
  t.Field("x", &Rotate::x);
  t.Field("y", &Rotate::y);
  t.Field("yx", &Rotate::yx);
}

}  // namespace sg
