/*
 * Places the picture at the pointer each frame, sets its tilt outright so nothing accumulates,
 * then picks its colour if it has a graphic.
 */
#include "game/seagull/CursorMove.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace sg {

void CursorMove::OnFrame() {
  const InputState& input = GetEngine().input;
  // With x and y both 10, a pointer at (100, 200) puts the picture at (110, 190).
  UiRect::SetScreenPosition(Object(), {input.pointer.position.x + x, input.pointer.position.y - y});
  GetTransform().SetEulerAngles(input.pointer.held ? Vec3(0.0f, 0.0f, 40.0f) : Vec3(0.0f));
  UiGraphic* graphic = GetComponent<UiGraphic>();
  if (!graphic) return;
  const size_t wanted = input.KeyHeld(Key::Space) ? 1 : 0;
  // A list with one colour works until space is held; then the last colour stays and a single
  // warning is logged.
  if (wanted < c.size()) {
    graphic->color = c[wanted];
  } else if (!warnedColours_) {
    warnedColours_ = true;
    Log::Warning(Object().name + ": CursorMove needs two colours in c, it has " + std::to_string(c.size()));
  }
}

SG_REGISTER_COMPONENT(CursorMove, t) {
  t.Field("x", &CursorMove::x);
  t.Field("y", &CursorMove::y);
  t.Field("c", &CursorMove::c);
}

}  // namespace sg
