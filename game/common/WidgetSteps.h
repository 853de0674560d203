// Small null-safe steps on widgets and scene objects, for the menus' panels (shop, looks, calendar,
// locations), the controller's screens and the missions' HUDs: show or hide an object, write a label, set a
// picture, fill a gauge, switch a button, play a state or an effect, read a button's number from its name.
// Every step does nothing when the object or the widget is missing, so a panel built without some part still
// works with what it has. Each takes a raw pointer (a reference held for this frame) or a handle (a field
// set in the scene); a stale handle reads as missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace sg {

class Image;
class Text;

namespace widget {

// Child `index` of `object`; null when either is missing.
SceneObject* ChildAt(SceneObject* object, int index);
SceneObject* ChildAt(const Handle<SceneObject>& object, int index);
void Show(SceneObject* object, bool show);
void Show(const Handle<SceneObject>& object, bool show);
// The Text on `object`, or the Text itself.
void SetText(SceneObject* object, const std::string& text);
void SetText(Text* text, const std::string& value);
void SetText(const Handle<Text>& text, const std::string& value);
// The picture (sprite name) of the Image on `object`.
void SetPicture(SceneObject* object, const std::string& sprite);
void SetPicture(const Handle<SceneObject>& object, const std::string& sprite);
// An Image's fill amount, 0..1.
void SetFill(Image* image, float fill);
void SetFill(const Handle<Image>& image, float fill);
// The Button on `object`.
void SetInteractable(SceneObject* object, bool interactable);
void SetInteractable(const Handle<SceneObject>& object, bool interactable);
// Plays a state on the AnimationController of `object`; a missing controller is logged.
void PlayState(SceneObject* object, std::string_view state);
void PlayState(const Handle<SceneObject>& object, std::string_view state);
// Plays the first ParticleSystem on `object` or below it.
void PlayEffect(SceneObject* object);
void PlayEffect(const Handle<SceneObject>& object);
// The object's name read as a decimal number ("0".."23"): shop, hat and skin buttons are numbered by name.
// A name that is not a number is logged, naming `what` reads it, and gives nothing.
std::optional<int> NumberFromName(const SceneObject& object, std::string_view what);

}  // namespace widget
}  // namespace sg
