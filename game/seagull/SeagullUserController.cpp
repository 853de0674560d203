/*
 * Turns keyboard state into fields and calls on the SeagullCharacter beside it, whose Move applies
 * them. Keys are polled per frame, the axes per physics step.
 */
#include "game/seagull/SeagullUserController.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "game/seagull/SeagullCharacter.h"

namespace sg {

void SeagullUserController::OnStart() {
  seagullCharacter = GetComponent<SeagullCharacter>();
  if (!seagullCharacter) Log::Warning(Object().name + ": SeagullUserController has no SeagullCharacter to drive");
}

void SeagullUserController::OnFrame() {
  SeagullCharacter* seagull = seagullCharacter.Get();
  if (!seagull) return;
  const InputState& input = GetEngine().input;
  if (input.KeyDown(Key::H)) seagull->Hit();
  if (input.KeyDown(Key::E)) seagull->EatStart();
  if (input.KeyUp(Key::E)) seagull->EatEnd();
  const float step = Time().deltaTime * upDownInputSpeed;
  // At the default rate 3 a 0.02 s frame changes the climb by 0.06. Nothing resets it on release:
  // Move's own damping fades it back to zero.
  if (input.KeyHeld(Key::N)) seagull->upDown = Clamp(seagull->upDown - step, -1.0f, 1.0f);
  if (input.KeyHeld(Key::U)) seagull->upDown = Clamp(seagull->upDown + step, -1.0f, 1.0f);
}

void SeagullUserController::OnPhysicsStep() {
  SeagullCharacter* seagull = seagullCharacter.Get();
  if (!seagull) return;
  // Both fields are overwritten in each physics step, even with the axes at rest, so values set
  // elsewhere last only until the next one.
  seagull->forwardAcceleration = GetEngine().input.Axis("Vertical");
  seagull->yawVelocity = GetEngine().input.Axis("Horizontal");
}

SG_REGISTER_COMPONENT(SeagullUserController, t) {
  t.Field("upDownInputSpeed", &SeagullUserController::upDownInputSpeed);
}

}  // namespace sg
