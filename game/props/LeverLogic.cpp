/*
 * Two flags carry the lever's state between callbacks. The trigger callbacks set canActivate
 * through ShowPrompt, and OnAfterFrame reads it to decide whether a key release or a tap may reach
 * Activate. Activate sets finish, after which OnTriggerStay can only hide the prompt, so a second
 * pull is shut out.
 */
#include "game/props/LeverLogic.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"

namespace sg {

void LeverLogic::OnStart() {
  Player = GetEngine().FindWithTag("Player");
  canActivate = false;
}

void LeverLogic::OnTriggerStay(Collider&) {
  SceneObject* player = Player.Get();
  // The collider that stays is ignored, so the player's distance to the lever decides. The limit
  // is exclusive: 2.9 units is in reach, 3.0 is not, and a missing player counts as out of reach.
  const bool inReach = player && glm::distance(player->transform.Position(), GetTransform().Position()) < Distance;
  ShowPrompt(inReach && !finish);
}

void LeverLogic::OnTriggerExit(Collider&) { ShowPrompt(false); }

void LeverLogic::OnAfterFrame() {
  if (!canActivate) return;
  if (GetEngine().input.KeyUp(Key::E) || PromptTapped()) Activate();
}

void LeverLogic::ShowPrompt(bool shown) {
  // Set before the prompt is looked up, so the E key works even without a PopUp object.
  canActivate = shown;
  if (SceneObject* popUp = PopUp.Get()) ShowRenderers(*popUp, shown);
}

void LeverLogic::ShowRenderers(SceneObject& object, bool shown) {
  for (Renderer* renderer : object.GetComponents<Renderer>()) renderer->SetEnabled(shown);
  for (int i = 0; i < object.ChildCount(); ++i) ShowRenderers(*object.Child(i), shown);
}

bool LeverLogic::PromptTapped() {
  Engine& engine = GetEngine();
  SceneObject* popUp = PopUp.Get();
  Camera* camera = Camera::Main(engine);
  if (!popUp || !camera || !engine.input.pointer.up || UiSystem::IsPointerOverUi(engine)) return false;
  const Ray ray = camera->ScreenPointToRay(engine.input.pointer.position);
  // NOTE: triggers are skipped: the lever's own volume encloses the prompt and would take every ray.
  RaycastHit hit;
  // Only the nearest solid hit counts, so a wall in front of the prompt blocks the tap, and the
  // collider must sit on PopUp itself, not on a child.
  return Raycast(engine, ray.origin, ray.direction, 1000.0f, hit, kAllLayers, false) && hit.object == popUp;
}

void LeverLogic::Activate() {
  finish = true;
  if (AnimationController* lever = LeverAnimator.Get()) lever->SetTrigger("ActivateLever");
  if (AnimationController* statue = StatueAnimatorToEnable.Get()) statue->SetTrigger("ActivateStatue");
  Object().SendMessage(kPulledEvent);
  GetEngine().GetSound().Play("Lever");
  // Clears canActivate at once, so the next frame cannot pull again before another trigger
  // callback runs.
  ShowPrompt(false);
}

SG_REGISTER_COMPONENT(LeverLogic, t) {
  t.Field("StatueAnimatorToEnable", &LeverLogic::StatueAnimatorToEnable);
  t.Field("LeverAnimator", &LeverLogic::LeverAnimator);
  t.Field("Player", &LeverLogic::Player);
  t.Field("PopUp", &LeverLogic::PopUp);
  t.Field("canActivate", &LeverLogic::canActivate);
}

}  // namespace sg
