/*
 * The first trigger entry sends the message, plays the sound, opens the animation and schedules
 * the object's removal.
 */
#include "game/props/SarcophagusTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

void SarcophagusTrigger::OnTriggerEnter(Collider&) {
  if (!canOpen) return;
  // Cleared first, because entries can still arrive during the 10 s before the object goes.
  canOpen = false;
  Object().SendMessage(kOpenedEvent);
  GetEngine().GetSound().Play("Sarcophagus");
  if (AnimationController* sarcophagus = Sarcophagus.Get()) sarcophagus->SetBool("Open", true);
  GetEngine().Destroy(&Object(), 10.0f);
}

SG_REGISTER_COMPONENT(SarcophagusTrigger, t) { t.Field("Sarcophagus", &SarcophagusTrigger::Sarcophagus); }

}  // namespace sg
