/*
 * Turns pointer events into a call of a method looked up by name. The pointer handlers keep the
 * pressed state, and a release over the button goes through Click, which finds a receiver, walks
 * its components and passes each matching method the argument field of its kind. Click's result
 * then decides whether the sound plays.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

bool Button::Click() {
  if (!interactable || method.empty()) return false;
  SceneObject* receiver = target.Get();
  if (!receiver) receiver = GetEngine().FindWithTag("MainCamera");
  bool called = false;
  // Index walk: a handler may add components to the target.
  for (int i = 0; receiver && i < receiver->ComponentCount(); ++i) {
    Component& c = receiver->ComponentAt(i);
    // Without a component name the walk does not stop at the first match: each component that has
    // the method is called.
    if (!component.empty() && c.Type().name != component) continue;
    if (const MethodInfo* m = c.Type().FindMethod(method)) {
      m->call(c, ArgumentFor(m->arg));
      called = true;
    }
  }
  if (!called) {
    const std::string where = receiver ? "\"" + receiver->name + "\"" : "no target";
    Log::Warning("Button \"" + Object().name + "\": no method \"" + method + "\" on " + where);
  }
  return called;
}

MethodArg Button::ArgumentFor(ArgKind kind) const {
  switch (kind) {
    case ArgKind::Int:
      return intArgument;
    case ArgKind::Float:
      return floatArgument;
    case ArgKind::Bool:
      return boolArgument;
    case ArgKind::Text:
      return textArgument;
    case ArgKind::Object:
      return objectArgument;
    case ArgKind::None:
      break;
  }
  // A method without a parameter gets a value-initialised argument.
  return {};
}

void Button::OnUiPointerDown(const UiPointerEvent&) { pressed_ = true; }

// Sliding off clears the pressed look and sliding back restores it, while the press goes on.
void Button::OnUiPointerDrag(const UiPointerEvent& event) { pressed_ = event.over; }

void Button::OnUiPointerUp(const UiPointerEvent& event) {
  pressed_ = false;
  // The order of the test matters: a release elsewhere must not reach Click, which does not check
  // the pointer itself.
  if (event.over && Click()) GetEngine().GetSound().Play("Tap");
}

SG_REGISTER_COMPONENT(Button, t) {
  t.Field("interactable", &Button::interactable);
  t.Field("target", &Button::target);
  t.Field("component", &Button::component);
  t.Field("method", &Button::method);
  t.Field("intArgument", &Button::intArgument);
  t.Field("floatArgument", &Button::floatArgument);
  t.Field("boolArgument", &Button::boolArgument);
  t.Field("textArgument", &Button::textArgument);
  t.Field("objectArgument", &Button::objectArgument);
}

}  // namespace sg
