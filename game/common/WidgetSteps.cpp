/*
 * Finds a widget on a scene object and changes it, or does nothing when a link in the chain is
 * missing. The handle overloads unwrap the handle and forward to the pointer overloads, which hold
 * the null checks. ChildAt passes a null on, so lookups can be nested and their result handed to
 * the other steps unchecked.
 */
#include "game/common/WidgetSteps.h"

#include <charconv>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sg::widget {

// The index is tested before Child is called, so a negative or too large one gives null as well.
SceneObject* ChildAt(SceneObject* object, int index) {
  return object && index >= 0 && index < object->ChildCount() ? object->Child(index) : nullptr;
}
SceneObject* ChildAt(const Handle<SceneObject>& object, int index) { return ChildAt(object.Get(), index); }

void Show(SceneObject* object, bool show) {
  if (object) object->SetActive(show);
}
void Show(const Handle<SceneObject>& object, bool show) { Show(object.Get(), show); }

void SetText(SceneObject* object, const std::string& text) {
  // Both arms of the conditional have the type Text*, so this calls the Text overload below and
  // not itself.
  SetText(object ? object->GetComponent<Text>() : nullptr, text);
}

void SetText(Text* text, const std::string& value) {
  if (text) text->text = value;
}
void SetText(const Handle<Text>& text, const std::string& value) { SetText(text.Get(), value); }

void SetPicture(SceneObject* object, const std::string& sprite) {
  if (Image* image = object ? object->GetComponent<Image>() : nullptr) image->sprite = sprite;
}
void SetPicture(const Handle<SceneObject>& object, const std::string& sprite) { SetPicture(object.Get(), sprite); }

void SetFill(Image* image, float fill) {
  if (image) image->fillAmount = fill;
}
void SetFill(const Handle<Image>& image, float fill) { SetFill(image.Get(), fill); }

void SetInteractable(SceneObject* object, bool interactable) {
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = interactable;
}
void SetInteractable(const Handle<SceneObject>& object, bool interactable) {
  SetInteractable(object.Get(), interactable);
}

void PlayState(SceneObject* object, std::string_view state) {
  if (!object) return;
  if (AnimationController* anim = object->GetComponent<AnimationController>()) {
    anim->Play(state);
  } else {
    Log::Warning(object->name + " has no AnimationController to play " + std::string(state));
  }
}
void PlayState(const Handle<SceneObject>& object, std::string_view state) { PlayState(object.Get(), state); }

void PlayEffect(SceneObject* object) {
  if (ParticleSystem* effect = object ? object->GetComponentInChildren<ParticleSystem>() : nullptr) effect->Play();
}
void PlayEffect(const Handle<SceneObject>& object) { PlayEffect(object.Get()); }

std::optional<int> NumberFromName(const SceneObject& object, std::string_view what) {
  const std::string& name = object.name;
  int number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // from_chars stops at the first character that does not fit, so reaching the end is part of the
  // test: "12" gives 12, "12a" stops early and is refused, "-3" parses but fails the sign test,
  // and a number too large for an int returns an error.
  if (name.empty() || ec != std::errc() || end != name.data() + name.size() || number < 0) {
    Log::Warning(std::string(what) + " on \"" + name +
                 "\": the object's name must be its number (0, 1, 2, ...); "
                 "the button stays locked");
    return std::nullopt;
  }
  return number;
}

}  // namespace sg::widget
