// A button: a press on it and a release over it call a handler bound by name in the scene.
//
// A click is a press taken by the button (the topmost receiver under the pointer, interactable) and a
// release over the same button while it is still interactable; a release elsewhere, or a press that
// started elsewhere and slid onto the button, does nothing. A non-interactable button is silent and still
// keeps the pointer from what lies below.
// The handler is the registered method `method` (TypeRegistry.h) of the components of `target` (only those
// whose type is named `component`, when set), called with the argument field matching the method's
// parameter: intArgument, floatArgument, boolArgument, textArgument or objectArgument.
// Without a target the receiver is the active object tagged "MainCamera": a menu kept in a prefab cannot
// reference the scene's objects, and the scene's controllers live on the main camera.
// A click that called its handler plays the sound "Tap" (engine/services/Sound.h), after the handler, so a
// sound switch just turned off is already silent.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/UiPointerListener.h"

namespace sg {

class Button : public Component, public UiPointerListener {
 public:
  bool interactable = true;
  Handle<SceneObject> target;
  std::string component;  // registered type name; empty: every component of target with the method
  std::string method;     // empty: the button calls nothing (it may still be pressed and drawn)
  int intArgument = 0;
  float floatArgument = 0.0f;
  bool boolArgument = false;
  std::string textArgument;
  Handle<SceneObject> objectArgument;

  // Held down by the pointer, which is over it: for drawing.
  bool Pressed() const { return pressed_; }
  // What a release over the button does: calls the handler when interactable. False when nothing was
  // called; a handler that cannot be found is logged.
  bool Click();

  bool AcceptsPointer() const override { return interactable; }
  void OnUiPointerDown(const UiPointerEvent& event) override;
  void OnUiPointerDrag(const UiPointerEvent& event) override;
  void OnUiPointerUp(const UiPointerEvent& event) override;
  // NOTE: a copy made while pressed starts unpressed.
  void OnEnable() override { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }

 private:
  MethodArg ArgumentFor(ArgKind kind) const;

  bool pressed_ = false;
};

}  // namespace sg
