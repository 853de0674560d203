// A sarcophagus that opens once: the first thing to enter its trigger volume sets the flag "Open" on the
// sarcophagus's animation controller, and the trigger's object goes 10 s later.
//
// Sound: the opening raises kOpenedEvent on the trigger's object (SceneObject::SendMessage), so a sound
// component there that registers a method of that name plays the sarcophagus's sound.
#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sg {

class SarcophagusTrigger : public Component {
 public:
  static constexpr const char* kOpenedEvent = "SarcophagusOpened";

  void OnTriggerEnter(Collider& other) override;

  Handle<AnimationController> Sarcophagus;

 private:
  bool canOpen = true;
};

}  // namespace sg
