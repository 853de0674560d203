// Small null-safe steps on the widgets of the menu panels (shop, looks, calendar, locations): show or hide
// an object, write a label, switch a button, play a state or an effect, read a button's number from its name.
// Every step does nothing when the object or the widget is missing, so a panel built without some part
// still works with what it has.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace sg {

class Text;

namespace menu {

// Child `index` of `object`; null when either is missing.
SceneObject* ChildAt(SceneObject* object, int index);
void Show(SceneObject* object, bool show);
// The Text on `object`.
void SetText(SceneObject* object, const std::string& text);
void SetText(Text* text, const std::string& value);
// The Button on `object`.
void SetInteractable(SceneObject* object, bool interactable);
// Plays a state on the AnimationController of `object`; a missing controller is logged.
void PlayState(SceneObject* object, std::string_view state);
// Plays the first ParticleSystem on `object` or below it.
void PlayEffect(SceneObject* object);
// The object's name read as a decimal number ("0".."23"): shop, hat and skin buttons are numbered by name.
// A name that is not a number is logged, naming `what` reads it, and gives nothing.
std::optional<int> NumberFromName(const SceneObject& object, std::string_view what);

}  // namespace menu
}  // namespace sg
