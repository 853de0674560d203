// A lever that wakes a statue. While something stays in the lever's trigger volume and the seagull (the
// object tagged "Player") is within reach, the prompt shows; releasing the E key, or tapping the prompt (a
// player without a keyboard), pulls the lever: the triggers "ActivateLever" on the lever's animation
// controller and "ActivateStatue" on the statue's fire, and the prompt never shows again.
//
// Sound: a pull raises kPulledEvent on the lever's object (SceneObject::SendMessage), so a sound component
// there that registers a method of that name plays the lever's sound.
#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sg {

class LeverLogic : public Component {
 public:
  static constexpr const char* kPulledEvent = "LeverPulled";

  void OnStart() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnAfterFrame() override;

  Handle<AnimationController> StatueAnimatorToEnable;
  Handle<AnimationController> LeverAnimator;
  Handle<SceneObject> Player;  // found by its tag at start
  // The prompt (a key cap with its letter): its renderers and its children's are switched on while the lever
  // can be used; a (solid) collider on it takes the tap.
  Handle<SceneObject> PopUp;
  bool canActivate = false;  // the prompt is showing

 private:
  void ShowPrompt(bool shown);
  static void ShowRenderers(SceneObject& object, bool shown);
  // The pointer was released this frame over the prompt's collider, and not over the menu's UI.
  bool PromptTapped();
  void Activate();

  float Distance = 3.0f;  // reach, units
  bool finish = false;    // pulled
};

}  // namespace sg
