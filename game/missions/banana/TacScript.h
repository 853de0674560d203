// A touch mark of the banana mission: a round UI element sliding leftward along the strip while the
// mission runs. Tapped (a pointer press anywhere on the screen) while it lies on the ring "Rond", it makes
// the seagull peck and is destroyed, so a mark counts once; a tap while two marks lie on the ring counts
// both. Marks that slide past the ring are left to slide on.
//
// The contact with the ring is read once a frame (UiCollider.h), in the frame the press happens, so no
// tap is lost between physics steps or while the tutorial slows time.
// On a first play ("TutoBanana" 0) the first mark to reach the ring freezes play (BananaGame's tutorial).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiContactListener.h"

namespace sg {

class BananaGame;

class TacScript : public Component, public UiContactListener {
 public:
  float speed = 10.0f;  // leftward travel per physics step, in the strip's units

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnUiTriggerStay(UiCollider& other) override;

 private:
  Handle<BananaGame> mission_;  // the mission on the main camera, found at start
  bool isTouch = false;         // tapped
  bool tuto = false;            // this mark has frozen play for the tutorial
};

}  // namespace sg
